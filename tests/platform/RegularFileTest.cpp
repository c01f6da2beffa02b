/*
 * Checks bounded whole-file reading. RegularFile::Read returns bytes only for a regular file no
 * larger than the bound and otherwise reports through a Status why nothing was read. CArchive
 * loading refuses a source that goes on past its bound. RegularFile::ReadRest reads from the
 * device's current position to the end. The Fifo helper supplies a FIFO with no writer, and each
 * Read runs inside its ReturnsWithoutWaiting check.
 */
#include "platform/RegularFile.h"
#include "platform/Archive.h"
#include "tests/support/Fifo.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes the bytes to a new file in the folder and returns the file's full path; a failed write
// records a test failure but still returns the path.
QString WriteFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes) {
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    return file.fileName();
}

} // namespace

TEST(RegularFile, OnlyARegularFileWithinTheBoundIsRead) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const Fifo fifo;
    using Status = RegularFile::Status;
    struct Case {
        const char* what;
        QString path;
        Status status;
    };
    // The bound is 8 bytes, so "eight" is exactly at it and is opened while "nine" is one byte
    // over; a path under a regular file counts as missing, and folders, devices and FIFOs are all
    // NotRegular.
    const Case cases[] = {
        {"regular file", WriteFile(folder, QStringLiteral("eight"), "12345678"), Status::Opened},
        {"empty file", WriteFile(folder, QStringLiteral("empty"), {}), Status::Opened},
        {"larger than the bound", WriteFile(folder, QStringLiteral("nine"), "123456789"), Status::TooLarge},
        {"missing", folder.filePath(QStringLiteral("missing")), Status::Missing},
        {"inside a file", folder.filePath(QStringLiteral("eight/x")), Status::Missing},
        {"folder", folder.path(), Status::NotRegular},
        {"endless device", QStringLiteral("/dev/zero"), Status::NotRegular},
        {"FIFO without writer", fifo.Path(), Status::NotRegular},
    };
    for (const Case& c : cases) {
        // Unreadable is expected by no case, so a Read that never sets the status fails the check
        // below.
        RegularFile::Status status = Status::Unreadable;
        std::optional<QByteArray> bytes;
        // The call must return for every case, the FIFO with no writer included.
        EXPECT_TRUE(fifo.ReturnsWithoutWaiting([&] { bytes = RegularFile::Read(c.path, 8, &status); })) << c.what;
        EXPECT_EQ(status, c.status) << c.what;
        // Bytes come back exactly when the status is Opened; every other status gives an empty
        // optional.
        EXPECT_EQ(bytes.has_value(), c.status == Status::Opened) << c.what;
    }
    // The status pointer may be left out.
    EXPECT_EQ(RegularFile::Read(folder.filePath(QStringLiteral("eight")), 8), QByteArray("12345678"));
}

TEST(RegularFile, AnArchiveReadsNoMoreOfADeviceThanItsBound) {
    QFile zeros(QStringLiteral("/dev/zero"));
    ASSERT_TRUE(zeros.open(QIODevice::ReadOnly));
    // A device that never ends must make the load throw TooLarge instead of reading without limit.
    try {
        CArchive ar(zeros, CArchive::load, 4096);
        FAIL() << "an endless device was taken";
    } catch (const CArchiveException& error) {
        EXPECT_EQ(error.GetCause(), CArchiveException::Cause::TooLarge);
    }

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(WriteFile(folder, QStringLiteral("four"), QByteArray::fromHex("2a000000")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A bound equal to the file's four bytes is accepted, and those bytes read as one 32-bit
    // integer give 42.
    CArchive ar(file, CArchive::load, 4);
    EXPECT_EQ(ar.ReadInt32(), 42);
}

TEST(RegularFile, TheRestOfALargeFileIsReadWholeFromWhereTheDeviceStands) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QByteArray bytes(300'001, Qt::Uninitialized); // several read pieces, and a block large enough to be prefaulted
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + i / 251);
    QFile file(WriteFile(folder, QStringLiteral("large"), bytes));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // 300001 - 5 = 299996 bytes lie after offset 5; a bound of exactly that, or 100 more, must
    // return them all.
    const qint64 rest = bytes.size() - 5;
    for (const qint64 bound : {rest, rest + 100}) {
        // Each read moves the device, so it is put back at offset 5 before every call.
        ASSERT_TRUE(file.seek(5));
        EXPECT_EQ(RegularFile::ReadRest(file, bound), bytes.mid(5)) << bound;
    }
    ASSERT_TRUE(file.seek(5));
    EXPECT_EQ(RegularFile::ReadRest(file, rest - 1), std::nullopt) << "one byte over the bound";
}
