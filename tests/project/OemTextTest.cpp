/*
 * Checks that WriteOemText writes a string's GBK bytes without a terminator, returns true for an
 * empty string, and reports short or failed writes.
 */
#include "project/base/OemText.h"
#include "tests/support/FillingDevice.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

TEST(OemText, WritesGbkBytesWithoutTerminator) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WriteOemText(QStringLiteral("a中文\r\n"), buffer));
    EXPECT_TRUE(WriteOemText(QString(), buffer));
    EXPECT_EQ(buffer.data(), QByteArray("a\xd6\xd0\xce\xc4\r\n"));
}

TEST(OemText, ShortAndFailedWritesAreReported) {
    FillingDevice device(3);
    EXPECT_FALSE(WriteOemText(QStringLiteral("abcd"), device));
    EXPECT_FALSE(WriteOemText(QStringLiteral("e"), device));
}

TEST(OemText, FullDiskIsReported) {
    QFile full(QStringLiteral("/dev/full"));
    // Opened unbuffered, so the error shows on the write itself rather than at a later flush.
    if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        GTEST_SKIP() << "no /dev/full";
    // /dev/full refuses every write for lack of space.
    EXPECT_FALSE(WriteOemText(QStringLiteral("int main;"), full));
    // The file keeps its error, so later writes fail as well.
    EXPECT_FALSE(WriteOemText(QString(), full));
}
