/*
 * Checks CRijndael in both directions against a known 16-byte key, plaintext and ciphertext, and
 * checks the exact error texts it throws on misuse. ExpandKey must be called before either ECB
 * call, and both buffers must be whole 16-byte blocks.
 */
#include "project/base/CRijndael.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <vector>

namespace {
// Turns a hex text into bytes, to compare with the cipher's buffers.
std::vector<uint8_t> Hex(const char* hex) {
    const QByteArray bytes = QByteArray::fromHex(hex);
    return {bytes.begin(), bytes.end()};
}
} // namespace

TEST(CRijndael, MatchesTheFipsVector) {
    const std::vector<uint8_t> key = Hex("000102030405060708090a0b0c0d0e0f");
    const std::vector<uint8_t> plain = Hex("00112233445566778899aabbccddeeff");
    const std::vector<uint8_t> cipherText = Hex("69c4e0d86a7b0430d8cdb78070b4c55a");
    CRijndael cipher;
    cipher.ExpandKey(key.data());
    std::vector<uint8_t> out(16);
    cipher.EncryptEcb16(plain, out);
    EXPECT_EQ(out, cipherText);
    cipher.DecryptEcb16(cipherText, out);
    EXPECT_EQ(out, plain);
    // The key stays set: a second block encrypts the same way.
    cipher.EncryptEcb16(plain, out);
    EXPECT_EQ(out, cipherText);
}

TEST(CRijndael, ReportsMisuseWithItsTexts) {
    CRijndael cipher;
    std::vector<uint8_t> block(16), out(16), odd(15);
    // Runs a call and returns the text of the CRijndael::Error it throws, or "no error" if nothing
    // is thrown.
    const auto message = [](auto&& call) {
        try {
            call();
        } catch (const CRijndael::Error& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { cipher.ExpandKey(nullptr); }), "Empty key");
    // Before any key is expanded, both directions throw.
    EXPECT_EQ(message([&] { cipher.EncryptEcb16(block, out); }), "Object not Initialized");
    EXPECT_EQ(message([&] { cipher.DecryptEcb16(block, out); }), "Object not Initialized");
    // Once a key is expanded, calls get past the key check and reach the size checks.
    cipher.ExpandKey(block.data());
    EXPECT_EQ(message([&] { cipher.EncryptEcb16(odd, odd); }), "Data not multiple of Block Size");
    // The output buffer is checked too: a whole input block with a 15-byte output still throws.
    EXPECT_EQ(message([&] { cipher.DecryptEcb16(block, odd); }), "Data not multiple of Block Size");
}
