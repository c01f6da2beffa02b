/*
 * Checks how a password becomes a 16-byte verifier. The key is one OEM byte per character, at most
 * sixteen, zero-padded. The verifier is the AES-128 ECB block of a fixed text under that key, and
 * Test accepts only a password that gives the same block.
 */
#include "project/base/PasswordVerifier.h"

#include <QByteArray>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
PasswordVerifier::Block Block(const char* hex) {
    const QByteArray bytes = QByteArray::fromHex(hex);
    PasswordVerifier::Block block{};
    // Bytes past the hex's length stay zero, since the block is value-initialized.
    std::copy(bytes.begin(), bytes.end(), block.begin());
    return block;
}
} // namespace

TEST(PasswordVerifier, KeyTakesOneOemBytePerCharacterUpToSixteen) {
    const struct {
        QString password;
        const char* key;
    } cases[] = {
        {u"abc123"_s, "61626331323300000000000000000000"},
        // "密码" is C3DC C2EB in the OEM code page: two characters take its first two bytes.
        {u"Ab密码"_s, "4162c3dc000000000000000000000000"},
        {u"0123456789abcdef"_s, "30313233343536373839616263646566"},
        {u"0123456789abcdefXYZ"_s, "30313233343536373839616263646566"},
        {QString(), "00000000000000000000000000000000"},
    };
    // The 19-character case gives the same key as the 16-character one, because characters past
    // the sixteenth are dropped.
    for (const auto& c : cases)
        EXPECT_EQ(PasswordVerifier::MakeKey(c.password), Block(c.key)) << c.password.toStdString();
}

TEST(PasswordVerifier, IsTheAesEncryptionOfTheFixedText) {
    // Expected blocks from an independent AES-128 ECB of "plomvatric" and six zeros under the keys above.
    EXPECT_EQ(PasswordVerifier::Make(u"abc123"_s), Block("9cf07b66e67b54df1080429d28ed1599"));
    EXPECT_EQ(PasswordVerifier::Make(u"Ab密码"_s), Block("600ad11738ffd3e94f994779a77a2a8c"));
    EXPECT_EQ(PasswordVerifier::Make(u"0123456789abcdef"_s), Block("f8242c30b6a23c0c675478ba6d324c05"));
}

TEST(PasswordVerifier, AcceptsOnlyTheSamePassword) {
    const struct {
        QString set;
        QString entered;
        bool passes;
    } cases[] = {
        {u"abc123"_s, u"abc123"_s, true}, {u"abc123"_s, u"Abc123"_s, false}, {u"abc123"_s, u"abc124"_s, false},
        {u"Ab密码"_s, u"Ab密码"_s, true}, {u"Ab密码"_s, u"ab密码"_s, false}, {u"Ab密码"_s, u"Ab码密"_s, false},
    };
    for (const auto& c : cases) {
        // Case and order both count: swapping the two Chinese characters fails.
        EXPECT_EQ(PasswordVerifier::Test(c.entered, PasswordVerifier::Make(c.set)), c.passes)
            << c.set.toStdString() << " / " << c.entered.toStdString();
    }
}
