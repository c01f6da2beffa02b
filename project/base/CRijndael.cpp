/*
 * Wraps OpenSSL's AES-128 in ECB mode with padding off. ExpandKey builds one encrypting and one
 * decrypting context from a 16-byte key. Both block calls go through Run, which checks that a key
 * is set and that the sizes fit, then makes a single update call.
 */
#include "project/base/CRijndael.h"

#include <openssl/evp.h>

namespace {

// A failure of the library itself (out of memory); the cipher's own rules cannot produce one.
[[noreturn]] void LibraryFailure() {
    throw CRijndael::Error("AES library failure");
}

} // namespace

void CRijndael::ContextDeleter::operator()(evp_cipher_ctx_st* context) const {
    EVP_CIPHER_CTX_free(context);
}

CRijndael::CRijndael() = default;

CRijndael::~CRijndael() = default;

void CRijndael::ExpandKey(const uint8_t* key) {
    if (!key)
        throw Error("Empty key");
    // Cleared first, so after a library failure Run refuses instead of running with the previous
    // key.
    m_keyInitialized = false;
    Context encrypt(EVP_CIPHER_CTX_new());
    Context decrypt(EVP_CIPHER_CTX_new());
    if (!encrypt || !decrypt || EVP_EncryptInit_ex(encrypt.get(), EVP_aes_128_ecb(), nullptr, key, nullptr) != 1 ||
        EVP_DecryptInit_ex(decrypt.get(), EVP_aes_128_ecb(), nullptr, key, nullptr) != 1)
        LibraryFailure();
    // Without padding the output is exactly as long as the input, which Run relies on.
    EVP_CIPHER_CTX_set_padding(encrypt.get(), 0);
    EVP_CIPHER_CTX_set_padding(decrypt.get(), 0);
    // The new contexts replace the old ones only once both are ready; the unique pointers free the
    // old ones.
    m_encrypt = std::move(encrypt);
    m_decrypt = std::move(decrypt);
    m_keyInitialized = true;
}

void CRijndael::EncryptEcb16(std::span<const uint8_t> in, std::span<uint8_t> out) {
    Run(m_encrypt.get(), in, out);
}

void CRijndael::DecryptEcb16(std::span<const uint8_t> in, std::span<uint8_t> out) {
    Run(m_decrypt.get(), in, out);
}

void CRijndael::Run(evp_cipher_ctx_st* context, std::span<const uint8_t> in, std::span<uint8_t> out) const {
    if (!m_keyInitialized)
        throw Error("Object not Initialized");
    // 32 bytes in and 32 out pass; 20 bytes, or unequal sizes, are refused.
    if (in.size() % BlockSize != 0 || out.size() != in.size())
        throw Error("Data not multiple of Block Size");
    // ECB without padding keeps no state between blocks, so the prepared context serves every call.
    int written = 0;
    // Whole blocks without padding always produce as many bytes as go in, so any other count is
    // treated as a library failure.
    if (EVP_CipherUpdate(context, out.data(), &written, in.data(), static_cast<int>(in.size())) != 1 ||
        written != static_cast<int>(in.size()))
        LibraryFailure();
}
