#include "platform/TextCodec.h"

#include <gtest/gtest.h>

TEST(TextCodec, RoundTripsChineseAndAscii) {
    const QString unnamed = QString::fromUtf8("未命名");
    const QByteArray gbk = TextCodec::ToGbk(unnamed);
    EXPECT_EQ(gbk, QByteArray("\xCE\xB4\xC3\xFC\xC3\xFB"));
    EXPECT_EQ(TextCodec::FromGbk(gbk), unnamed);
    EXPECT_EQ(TextCodec::ToGbk(QStringLiteral("LD X0\r\n")), QByteArray("LD X0\r\n"));
    EXPECT_EQ(TextCodec::FromGbk(QByteArray("abc")), QStringLiteral("abc"));
}

TEST(TextCodec, UnmappableCharactersBecomeQuestionMarks) {
    EXPECT_EQ(TextCodec::ToGbk(QString::fromUtf8("a\u0e01b")), QByteArray("a?b"));
    EXPECT_EQ(TextCodec::FromGbk(QByteArray("a\xFF" "b")), QStringLiteral("a?b"));
    EXPECT_EQ(TextCodec::FromGbk(QByteArray("x\xB4")), QStringLiteral("x?"));
}
