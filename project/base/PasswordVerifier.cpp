/*
 * Turns a password into a 16-byte key from its OEM bytes, and encrypts a fixed block with that key
 * to make the verifier. A password is tested by decrypting the verifier and comparing the result
 * with that block. The ShowingFailure wrappers turn a cipher exception into a message box.
 */
#include "project/base/PasswordVerifier.h"

#include "platform/PromptPort.h"
#include "platform/TextCodec.h"
#include "project/base/CRijndael.h"

#include <algorithm>
#include <cstring>

namespace PasswordVerifier {
namespace {

// The fixed plaintext; changing it invalidates every stored verifier.
constexpr Block kPlaintext{'p', 'l', 'o', 'm', 'v', 'a', 't', 'r', 'i', 'c', 0, 0, 0, 0, 0, 0};

void ShowCipherFailure() {
    PromptPort::MessageBox(QStringLiteral("EncryptException"), MB_OK);
}

} // namespace

Block MakeKey(const QString& password) {
    const QByteArray bytes = TextCodec::ToOem(password);
    // Zero-filled, so a short password is padded: "abc" gives 'a', 'b', 'c' and then 13 zeros.
    Block key{};
    // One byte per character: a double-byte character may thus leave the rest of the password out. The key
    // holds 16 bytes, so a longer password uses only its first 16.
    const qsizetype count = std::min<qsizetype>({password.size(), bytes.size(), qsizetype(key.size())});
    std::memcpy(key.data(), bytes.constData(), static_cast<size_t>(count));
    return key;
}

Block Make(const QString& password) {
    const Block key = MakeKey(password);
    CRijndael cipher;
    cipher.ExpandKey(key.data());
    Block verifier{};
    // A single ECB block, so the same password always gives the same verifier.
    cipher.EncryptEcb16(kPlaintext, verifier);
    return verifier;
}

bool Test(const QString& password, const Block& verifier) {
    const Block key = MakeKey(password);
    CRijndael cipher;
    cipher.ExpandKey(key.data());
    Block plain{};
    cipher.DecryptEcb16(verifier, plain);
    // A wrong key decrypts to other bytes, so the comparison fails.
    return plain == kPlaintext;
}

std::optional<Block> MakeShowingFailure(const QString& password, Maker make) {
    try {
        // Only CRijndael::Error is caught; any other exception propagates to the caller.
        return make(password);
    } catch (const CRijndael::Error&) {
        ShowCipherFailure();
        return std::nullopt;
    }
}

bool TestShowingFailure(const QString& password, const Block& verifier) {
    try {
        return Test(password, verifier);
    } catch (const CRijndael::Error&) {
        ShowCipherFailure();
        return false;
    }
}

} // namespace PasswordVerifier
