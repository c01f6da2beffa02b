/*
 * Checks conversion between QString and GBK bytes in both directions: Chinese and ASCII round
 * trips, characters or bytes with no mapping turned into '?', embedded zero characters kept, texts
 * longer than one conversion buffer handled whole, and ASCII passed through unchanged.
 */
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

TEST(TextCodec, RoundTripsChineseAndAscii) {
    const QString unnamed = QString::fromUtf8("未命名");
    const QByteArray gbk = TextCodec::ToGbk(unnamed);
    // The expected bytes are fixed, so a change of code page fails here and not only in the round
    // trip.
    EXPECT_EQ(gbk, QByteArray("\xCE\xB4\xC3\xFC\xC3\xFB"));
    EXPECT_EQ(TextCodec::FromGbk(gbk), unnamed);
    EXPECT_EQ(TextCodec::ToGbk(QStringLiteral("LD X0\r\n")), QByteArray("LD X0\r\n"));
    EXPECT_EQ(TextCodec::FromGbk(QByteArray("abc")), QStringLiteral("abc"));
}

TEST(TextCodec, UnmappableCharactersBecomeQuestionMarks) {
    // A character the code page cannot hold becomes one '?' and its neighbours are kept.
    EXPECT_EQ(TextCodec::ToGbk(QString::fromUtf8("a\u0e01b")), QByteArray("a?b"));
    // The literal is split so that "b" is not read as part of the \xFF hex escape, which would
    // otherwise take it in.
    EXPECT_EQ(TextCodec::FromGbk(QByteArray("a\xFF"
                                            "b")),
              QStringLiteral("a?b"));
    // A final byte with no mapping of its own gives one '?' after the text before it.
    EXPECT_EQ(TextCodec::FromGbk(QByteArray("x\xB4")), QStringLiteral("x?"));
}

TEST(TextCodec, RoundTripsEveryTextTheCodePageHolds) {
    struct Case {
        const char* utf8;
        QByteArray gbk;
    } cases[] = {
        {"", QByteArray()},
        {"网络注释", QByteArray("\xCD\xF8\xC2\xE7\xD7\xA2\xCA\xCD")},
        {"显示网络注释，", QByteArray("\xCF\xD4\xCA\xBE\xCD\xF8\xC2\xE7\xD7\xA2\xCA\xCD\xA3\xAC")},
        {"ＡＢ", QByteArray("\xA3\xC1\xA3\xC2")},
        {"€", QByteArray("\x80")},
        {"Load resouce failed!", QByteArray("Load resouce failed!")},
    };
    // Each case is checked both ways; the empty text maps to empty bytes and back.
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.utf8);
        EXPECT_EQ(TextCodec::ToGbk(text), c.gbk) << c.utf8;
        EXPECT_EQ(TextCodec::FromGbk(c.gbk), text) << c.utf8;
    }
}

TEST(TextCodec, KeepsEmbeddedNulAndLongTexts) {
    // The explicit length keeps the zero character, which a plain literal would treat as the end.
    const QString withNul = QStringView(u"a\0b", 3).toString();
    EXPECT_EQ(TextCodec::ToGbk(withNul), QByteArray("a\0b", 3));
    EXPECT_EQ(TextCodec::FromGbk(QByteArray("a\0b", 3)), withNul);

    // Longer than one conversion buffer, with an unmappable character in the middle.
    const QString chinese = QString::fromUtf8("未命名").repeated(1000);
    const QString text = chinese + QChar(0x0E01) + chinese;
    const QByteArray gbk = TextCodec::ToGbk(text);
    // 6000 bytes from each copy of the repeated text plus one '?' give 12001, so the '?' is at
    // index 6000.
    EXPECT_EQ(gbk.size(), 12001);
    EXPECT_EQ(gbk.at(6000), '?');
    EXPECT_EQ(TextCodec::FromGbk(gbk), chinese + QLatin1Char('?') + chinese);
}

TEST(TextCodec, AsciiIsTheCodePagesFirstHalf) {
    QByteArray ascii;
    // All 128 codes, the zero and the control characters included.
    for (int c = 0; c < 0x80; ++c)
        ascii.append(char(c));
    const QString text = QString::fromLatin1(ascii);
    EXPECT_EQ(TextCodec::ToGbk(text), ascii);
    EXPECT_EQ(TextCodec::FromGbk(ascii), text);
    // One character past ASCII takes the whole text through the code page.
    EXPECT_EQ(TextCodec::ToGbk(text + QChar(0x0E01)), ascii + '?');
    // The byte 0x80 gives the same character as in the table's "€" case.
    EXPECT_EQ(TextCodec::FromGbk(ascii + '\x80'), text + QChar(0x20AC));
}
