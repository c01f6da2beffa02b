/*
 * Checks that CMD5Checksum gives the same lower-case hex MD5 text for a file's bytes and for the
 * same bytes in memory. It also checks that asking for the digest of a missing file throws
 * FileError, and that the error's message begins with that path.
 */
#include "project/base/CMD5Checksum.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CMD5Checksum, DigestsFileBytesAsLowerCaseHex) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray bytes;
        QString digest;
    } cases[] = {
        {"empty", QByteArray(), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e")},
        {"abc", QByteArray("abc"), QStringLiteral("900150983cd24fb0d6963f7d28e17f72")},
        // Longer than one read of the file.
        {"long", QByteArray(3000, 'a'), QStringLiteral("6ca003d00c9bb4569a4a27d751db7a89")},
    };
    for (const auto& c : cases) {
        QFile file(dir.filePath(QString::fromLatin1(c.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        // Each case is first written to its own file in the temporary folder and closed, so the
        // file digest reads exactly the bytes that the in-memory digest gets.
        EXPECT_EQ(CMD5Checksum::GetFileDigest(file.fileName()), c.digest) << c.name;
        EXPECT_EQ(CMD5Checksum::GetDigest(c.bytes), c.digest) << c.name;
    }
}

TEST(CMD5Checksum, MissingFileRaisesAnErrorNamingIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gone.szp"));
    try {
        CMD5Checksum::GetFileDigest(path);
        FAIL() << "no error";
    } catch (const CMD5Checksum::FileError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(path));
    }
}
