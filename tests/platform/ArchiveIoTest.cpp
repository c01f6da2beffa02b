/*
 * Checks the archive at the level of bytes: fixed-width little-endian numbers, counts that widen
 * past 0xFFFE, raw blocks, refusal of reads past the end or in the wrong mode, and where Close
 * leaves the device. Most tests write bytes through the shared Stored helper and read them back
 * from a CMemFile. Others drive a real QFile or QSaveFile in a temporary directory. CauseOf turns
 * an expected CArchiveException into its cause, so each case compares causes directly.
 */
#include "ArchiveTestClasses.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ArchiveTest;

namespace {

// Runs the action, checks that the archive error it throws carries a non-empty message, and
// returns its cause. If nothing is thrown, the test is marked failed and EndOfFile is returned, so
// a caller expecting EndOfFile still fails through that recorded failure.
CArchiveException::Cause CauseOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const CArchiveException& error) {
        EXPECT_NE(std::string(error.what()), "");
        return error.GetCause();
    }
    ADD_FAILURE() << "no archive error";
    return CArchiveException::Cause::EndOfFile;
}

} // namespace

TEST(ArchiveIoTest, WritesNumbersLittleEndianAtTheirWidth) {
    // Each value is stored at its own width with no marks or padding between values. For example,
    // qint16(-2) becomes "fe ff" and quint32 0x12345678 becomes "78 56 34 12", as the expected hex
    // below shows.
    const QByteArray bytes = Stored([](CArchive& ar) {
        ar << qint8(-2) << quint8(0xab) << qint16(-2) << quint16(0x1234) << qint32(-2) << quint32(0x12345678)
           << qint64(-2) << quint64(0x0102030405060708) << 1.5f << -2.0;
        ar.WriteUInt16(0xbeef);
        ar.WriteInt32(7);
    });
    EXPECT_EQ(bytes.toHex(' '), Hex("fe ab feff 3412 feffffff 78563412 feffffffffffffff 0807060504030201"
                                    "0000c03f 00000000000000c0 efbe 07000000")
                                    .toHex(' '));

    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    qint8 i8 = 0;
    quint8 u8 = 0;
    qint16 i16 = 0;
    quint16 u16 = 0;
    qint32 i32 = 0;
    quint32 u32 = 0;
    qint64 i64 = 0;
    quint64 u64 = 0;
    float f = 0;
    double d = 0;
    // The stream has no type markers, so the reads must use the same types in the same order as
    // the writes.
    ar >> i8 >> u8 >> i16 >> u16 >> i32 >> u32 >> i64 >> u64 >> f >> d;
    EXPECT_EQ(i8, -2);
    EXPECT_EQ(u8, 0xab);
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(u16, 0x1234);
    EXPECT_EQ(i32, -2);
    EXPECT_EQ(u32, 0x12345678u);
    EXPECT_EQ(i64, -2);
    EXPECT_EQ(u64, 0x0102030405060708u);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, -2.0);
    EXPECT_EQ(ar.ReadUInt16(), 0xbeef);
    EXPECT_EQ(ar.ReadInt32(), 7);
}

TEST(ArchiveIoTest, WritesCountsAsWordOrEscapedDWord) {
    const struct {
        quint32 count;
        const char* bytes;
    } cases[] = {{0, "0000"}, {2, "0200"}, {65534, "feff"}, {65535, "ffff ffff0000"}, {70000, "ffff 70110100"}};
    for (const auto& c : cases) {
        const QByteArray bytes = Stored([&](CArchive& ar) { ar.WriteCount(c.count); });
        EXPECT_EQ(bytes, Hex(c.bytes)) << c.count;
        // The appended zero bytes put count bytes after the count, so a reader that checks the
        // count against the bytes left still accepts it.
        CMemFile file(bytes + QByteArray(int(c.count), '\0'));
        CArchive ar(file, CArchive::load);
        EXPECT_EQ(ar.ReadCount(), c.count);
    }
}

TEST(ArchiveIoTest, RefusesACountThatCannotFitInTheBytesLeft) {
    // The escaped count is 0x01000000 items of two bytes each, but only two bytes follow.
    // ReadCount(2) must therefore raise EndOfFile rather than return the count.
    CMemFile file(Hex("ffff 00000001 0000"));
    CArchive ar(file, CArchive::load);
    EXPECT_EQ(CauseOf([&] { ar.ReadCount(2); }), CArchiveException::Cause::EndOfFile);

    // After the word 2, four bytes remain, exactly two items of two bytes, so the count is
    // accepted.
    CMemFile exact(Hex("0200 aaaa bbbb"));
    CArchive fits(exact, CArchive::load);
    EXPECT_EQ(fits.ReadCount(2), 2u);
}

TEST(ArchiveIoTest, ReadsRawBlocksAndRefusesShortOnes) {
    const QByteArray block(100000, 'z');
    const QByteArray bytes = Stored([&](CArchive& ar) {
        ar.Write("abc", 3);
        ar.WriteBytes(block);
        ar.Write("de", 2);
    });
    // 3 + 100000 + 2 = 100005 shows that WriteBytes and Write add no length prefix.
    ASSERT_EQ(bytes.size(), 100005);
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    char abc[3];
    ar.Read(abc, 3);
    EXPECT_EQ(QByteArray(abc, 3), "abc");
    EXPECT_EQ(ar.ReadBytes(block.size()), block);
    // Only the two bytes "de" remain, so a three-byte read fails; the next line shows that it left
    // the position unchanged.
    EXPECT_EQ(CauseOf([&] { ar.ReadBytes(3); }), CArchiveException::Cause::EndOfFile);
    EXPECT_EQ(ar.ReadBytes(2), "de") << "a refused read consumes nothing";
}

TEST(ArchiveIoTest, RoundTripsThroughAFileAndKnowsItIsNoMemoryArchive) {
    QTemporaryDir dir;
    const QString path = dir.filePath("project.szp");
    QSaveFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    {
        // The archive is closed and destroyed inside this scope, before commit, so everything
        // written is on the save file before it replaces the target.
        CArchive ar(out, CArchive::store);
        EXPECT_FALSE(ar.IsMemoryArchive());
        EXPECT_TRUE(ar.IsStoring());
        ar << QStringLiteral("1") << qint32(10);
        // A non-Latin name checks that strings round-trip as UTF-16 and not as single bytes.
        CSymbolNode symbol(QStringLiteral("启动"), 8);
        ar.WriteObject(&symbol);
        ar.Close();
    }
    ASSERT_TRUE(out.commit());

    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    CArchive ar(in, CArchive::load);
    EXPECT_FALSE(ar.IsMemoryArchive());
    EXPECT_TRUE(ar.IsLoading());
    EXPECT_EQ(ar.ReadString(), "1");
    EXPECT_EQ(ar.ReadInt32(), 10);
    // owned being set shows the symbol was built from the stream, not taken as a repeat of an
    // earlier object.
    CLoadedObject<CSymbolNode> symbol = ar.ReadObject<CSymbolNode>();
    ASSERT_TRUE(symbol.owned);
    EXPECT_EQ(symbol.object->name, QStringLiteral("启动"));
    EXPECT_EQ(symbol.object->address, 8);
}

TEST(ArchiveIoTest, AMemoryFileMakesAMemoryArchive) {
    CMemFile file;
    CArchive ar(file, CArchive::store);
    EXPECT_TRUE(ar.IsMemoryArchive());
}

TEST(ArchiveIoTest, CloseLeavesTheDeviceJustAfterTheBytesRead) {
    QTemporaryDir dir;
    QFile file(dir.filePath("lib.uInstlib"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.write(Hex("aa bb 0100 0200 cc"));
    // The archive starts reading at the device's current position, 2, so the first word it reads
    // is 0x0001, not the aa bb before it.
    file.seek(2);
    {
        CArchive ar(file, CArchive::load);
        EXPECT_EQ(ar.ReadUInt16(), 1);
        ar.Close();
    }
    // Position 2 plus the one word read gives 4, which leaves the remaining bytes for whoever
    // reads the device next.
    EXPECT_EQ(file.pos(), 4);

    CMemFile memory(Hex("0100 0200"));
    {
        CArchive ar(memory, CArchive::load);
        EXPECT_EQ(ar.ReadUInt16(), 1);
        ar.Close();
    }
    EXPECT_EQ(memory.pos(), 2);
    CArchive again(memory, CArchive::load);
    // A second archive on the same memory file picks up at position 2 and reads the second word.
    EXPECT_EQ(again.ReadUInt16(), 2) << "a memory archive starts at the file's position";
}

TEST(ArchiveIoTest, AbandonedStoreWritesNothingAndAFailedSaveLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("project.szp");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // The exception leaves the scope without Close or commit, so QSaveFile drops its temporary
    // file and the target keeps "old".
    try {
        QSaveFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        CArchive ar(out, CArchive::store);
        ar << QStringLiteral("new");
        throw CArchiveException(CArchiveException::Cause::BadClass, QStringLiteral("stop"));
    } catch (const CArchiveException&) {
    }
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
}

TEST(ArchiveIoTest, ReportsADeviceThatRefusesTheBytes) {
    QTemporaryDir dir;
    QFile file(dir.filePath("read-only"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A store archive over a file opened read-only. The write itself is not checked, and the
    // failure is expected to come out of Close as WriteFailed.
    CArchive ar(file, CArchive::store);
    ar << qint32(1);
    EXPECT_EQ(CauseOf([&] { ar.Close(); }), CArchiveException::Cause::WriteFailed);
}

TEST(ArchiveIoTest, RefusesReadingWhileStoringAndWritingWhileLoading) {
    CMemFile file(Hex("01020304"));
    CArchive storing(file, CArchive::store);
    // Both archives use the same CMemFile, so the archive's mode, not the device, decides which
    // calls are refused.
    EXPECT_EQ(CauseOf([&] { storing.ReadUInt8(); }), CArchiveException::Cause::WrongMode);
    CArchive loading(file, CArchive::load);
    EXPECT_EQ(CauseOf([&] { loading.WriteUInt8(1); }), CArchiveException::Cause::WrongMode);
    EXPECT_EQ(CauseOf([&] { loading.WriteString(QStringLiteral("x")); }), CArchiveException::Cause::WrongMode);
}
