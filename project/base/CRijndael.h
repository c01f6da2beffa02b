#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>

struct evp_cipher_ctx_st;

// AES-128 (FIPS-197) in ECB mode, the block cipher behind the password verifier.
class CRijndael {
public:
    // Misuse of the cipher: "Empty key", "Object not Initialized", "Data not multiple of Block Size".
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static constexpr int BlockSize = 16;

    CRijndael();
    virtual ~CRijndael();

    // Prepares both directions for a 16-byte key.
    void ExpandKey(const uint8_t* key);

    // Encrypts or decrypts whole blocks; input and output have the same size, a multiple of 16.
    void EncryptEcb16(std::span<const uint8_t> in, std::span<uint8_t> out);
    void DecryptEcb16(std::span<const uint8_t> in, std::span<uint8_t> out);

private:
    struct ContextDeleter {
        void operator()(evp_cipher_ctx_st* context) const;
    };
    using Context = std::unique_ptr<evp_cipher_ctx_st, ContextDeleter>;

    void Run(evp_cipher_ctx_st* context, std::span<const uint8_t> in, std::span<uint8_t> out) const;

    bool m_keyInitialized = false;
    Context m_encrypt;
    Context m_decrypt;
};
