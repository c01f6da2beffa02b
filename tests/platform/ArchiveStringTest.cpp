/*
 * Checks how CArchive stores and reads strings. Writing with << gives the Unicode form, whose
 * length prefix widens at set boundaries, while reading accepts the one-byte-per-character form
 * and the Unicode form at every prefix width and must use up exactly the string's bytes. Round
 * trips keep Chinese text and surrogate pairs. ReadSharedString returns one implicitly shared
 * QString for each distinct text. The helpers Hex, Utf16 and Stored come from ArchiveTestClasses.
 */
#include "ArchiveTestClasses.h"

#include <gtest/gtest.h>

using namespace ArchiveTest;

namespace {

// Builds a text of `length` UTF-16 units: every index divisible by 7 holds U+7A0B and the rest
// cycle through lowercase letters, so any non-empty case has a non-ASCII unit; Text(3) gives
// U+7A0B, 'b', 'c'.
QString Text(qsizetype length) {
    QString text;
    text.reserve(length);
    for (qsizetype i = 0; i < length; ++i)
        text.append(i % 7 == 0 ? QChar(0x7A0B) : QChar(char16_t(u'a' + i % 26)));
    return text;
}

// One boundary case: a text length and the hex prefix expected before its UTF-16 data.
struct LengthCase {
    qsizetype length;
    const char* prefix;
};

// Lets gtest print a case as its length alone instead of raw bytes.
void PrintTo(const LengthCase& c, std::ostream* out) {
    *out << c.length;
}

class ArchiveStringLengthTest : public testing::TestWithParam<LengthCase> {};

} // namespace

TEST_P(ArchiveStringLengthTest, WritesUnicodeFormWithLengthPrefixAndReadsItBack) {
    const QString text = Text(GetParam().length);
    const QByteArray expected = Hex(GetParam().prefix) + Utf16(text);

    const QByteArray bytes = Stored([&](CArchive& ar) { ar << text; });

    // Comparing the first 16 bytes as spaced hex gives a readable failure for a wrong prefix
    // before the full comparison, which for 70000 characters would dump 140000 bytes.
    EXPECT_EQ(bytes.left(16).toHex(' '), expected.left(16).toHex(' '));
    EXPECT_EQ(bytes, expected);
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    EXPECT_EQ(ar.ReadString(), text);
}

// Lengths sit on both sides of each point where the prefix grows: 254 still fits in the single
// byte fe, while 255 is written as ff then the 16-bit little-endian ff 00; 65533 is the last
// 16-bit length (fd ff), and 65534 takes ff ff then a 32-bit length, so 70000 becomes 70 11 01 00,
// that is 0x00011170.
INSTANTIATE_TEST_SUITE_P(Boundaries, ArchiveStringLengthTest,
                         testing::Values(LengthCase{0, "ff fe ff 00"}, LengthCase{1, "ff fe ff 01"},
                                         LengthCase{254, "ff fe ff fe"}, LengthCase{255, "ff fe ff ff ff 00"},
                                         LengthCase{65533, "ff fe ff ff fd ff"},
                                         LengthCase{65534, "ff fe ff ff ff ff fe ff 00 00"},
                                         LengthCase{70000, "ff fe ff ff ff ff 70 11 01 00"}),
                         [](const testing::TestParamInfo<LengthCase>& info) {
                             // Names each instance after its length, e.g. Length255.
                             return "Length" + std::to_string(info.param.length);
                         });

namespace {

// A stored byte sequence and the text ReadString must return for it; `name` labels the instance.
struct ReadCase {
    const char* name;
    QByteArray bytes;
    QString text;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class ArchiveStringReadTest : public testing::TestWithParam<ReadCase> {};

} // namespace

TEST_P(ArchiveStringReadTest, ReadsEveryLengthForm) {
    CMemFile file(GetParam().bytes);
    CArchive ar(file, CArchive::load);
    EXPECT_EQ(ar.ReadString(), GetParam().text);
    EXPECT_THROW(ar.ReadUInt8(), CArchiveException) << "the string must take all its bytes";
}

// The Ansi cases put the length in one byte, or ff plus a 16-bit length (2c 01 is 300), or ff ff
// ff plus a 32-bit length (3). The Unicode cases follow the ff fe ff marker the writer uses. In
// Unicode_WordLengthFFFE each pair of 'b' bytes (0x62) forms the code unit 0x6262, and 0xfffe is
// read from the 16-bit prefix even though the writer moves that length to the 32-bit form.
INSTANTIATE_TEST_SUITE_P(
    Forms, ArchiveStringReadTest,
    testing::Values(ReadCase{"Ansi_Empty", Hex("00"), QString()},
                    ReadCase{"Ansi_Ascii", Hex("05 4d 41 49 4e 31"), QStringLiteral("MAIN1")},
                    // "程序" in code page 936.
                    ReadCase{"Ansi_Gbk", Hex("04 b3 cc d0 f2"), QStringLiteral("程序")},
                    ReadCase{"Ansi_WordLength", Hex("ff 2c 01") + QByteArray(300, 'x'), QString(300, u'x')},
                    ReadCase{"Ansi_DWordLength", Hex("ff ff ff 03 00 00 00 41 42 43"), QStringLiteral("ABC")},
                    ReadCase{"Unicode_Chinese", Hex("ff fe ff 02 0b 7a 8f 5e"), QStringLiteral("程序")},
                    // A long form where a short one would do is still read.
                    ReadCase{"Unicode_DWordLength", Hex("ff fe ff ff ff ff 01 00 00 00 41 00"), QStringLiteral("A")},
                    ReadCase{"Unicode_WordLengthFFFE", Hex("ff fe ff ff fe ff") + QByteArray(0xfffe * 2, 'b'),
                             QString(0xfffe, QChar(0x6262))}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Writes four texts in a row and reads them back in order, so each read must stop exactly where
// its text ends; the emoji is a surrogate pair of two UTF-16 units and the empty QString covers a
// zero length.
TEST(ArchiveStringTest, KeepsChineseTextAndSurrogatePairsThroughARoundTrip) {
    const QString texts[] = {QStringLiteral("修改网络标题"), QStringLiteral("无滤波 1..25"), QStringLiteral("😀 x"),
                             QString()};
    const QByteArray bytes = Stored([&](CArchive& ar) {
        for (const QString& text : texts)
            ar.WriteString(text);
    });
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    for (const QString& text : texts)
        EXPECT_EQ(ar.ReadString(), text);
}

// Equal texts, whichever form they were stored in, come back as one shared string; an edit of one leaves the
// others as they were read.
TEST(ArchiveSharedStringTest, HandsOutOneStringPerEqualText) {
    // Three texts in the Unicode form, then X0 again in the one-byte form: length 02 followed by
    // the ASCII bytes 58 30.
    const QByteArray bytes =
        Stored([](CArchive& ar) { ar << QStringLiteral("X0") << QStringLiteral("M0") << QStringLiteral("X0"); }) +
        Hex("02 58 30");
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    QString first = ar.ReadSharedString();
    const QString other = ar.ReadSharedString();
    const QString again = ar.ReadSharedString();
    const QString ansi = ar.ReadSharedString();

    EXPECT_EQ(QStringList({first, other, again, ansi}), QStringList({"X0", "M0", "X0", "X0"}));
    // isSharedWith compares the data the strings point at, so it shows that both later X0 reads
    // got the first string's storage and M0 did not.
    EXPECT_TRUE(again.isSharedWith(first));
    EXPECT_TRUE(ansi.isSharedWith(first));
    EXPECT_FALSE(other.isSharedWith(first));
    // Writing through operator[] makes Qt detach `first` from the shared data before changing it.
    first[0] = u'Y';
    EXPECT_EQ(first, "Y0");
    EXPECT_EQ(again, "X0");
    EXPECT_EQ(ansi, "X0");
}
