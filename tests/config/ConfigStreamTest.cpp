/*
 * Checks how the system and software configuration collections read and write their archive
 * streams. Every load goes through LoadAndCheckPosition, which puts a sentinel word after the
 * stream and reads it back, so a collection that reads too few or too many bytes fails. The
 * project version in FakeConfigHost decides which fields are in the stream: the two integers from
 * version 1, the block from version 2, and the editor options from version 4. Stored bytes come
 * from ArchiveBytes::Stored and are compared byte for byte with streams built here.
 */
#include "FakeConfigHost.h"
#include "config/model/CSoftwareConfigCollection.h"
#include "config/model/CSystemConfigCollection.h"
#include "config/model/ModuleSlotTable.h"
#include "platform/Archive.h"
#include "platform/MemFile.h"
#include "tests/support/ArchiveBytes.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {
// Marks where the stream under test ends. Reading it back as the next word proves the collection
// consumed exactly its own bytes.
constexpr quint32 kSentinel = 0xC0FFEE11;

// Four little-endian bytes, the form in which these tests expect the archive to hold a 32-bit
// integer.
QByteArray Int32(qint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A block as an older or newer file would hold it: marked bytes and the given layout marker.
QByteArray StoredBlock(quint16 marker) {
    SystemConfigBlock block;
    // Byte i holds i*7 cut to 8 bits (byte 3 is 21, byte 40 is 280-256=24), so a shifted or
    // misplaced byte shows up. Bytes 0 and 1 are then overwritten with the marker.
    for (std::size_t i = 0; i < SystemConfigBlock::kSize; ++i)
        block.SetU8(i, static_cast<uint8_t>(i * 7));
    block.SetU16(0, marker);
    return QByteArray(reinterpret_cast<const char*>(block.Bytes().data()), SystemConfigBlock::kSize);
}

// Loads `stream` followed by a sentinel, and checks that the collection stopped right before it.
template <class Collection> void LoadAndCheckPosition(Collection& collection, const QByteArray& stream) {
    CMemFile file(stream + Int32(static_cast<qint32>(kSentinel)));
    CArchive ar(file, CArchive::load);
    collection.Serialize(ar);
    EXPECT_EQ(ar.ReadUInt32(), kSentinel);
}

} // namespace

TEST(ConfigStream, FieldsPresentByProjectVersion) {
    const struct {
        int version;
        bool block;
        bool integers;
    } cases[] = {{0, false, false}, {1, false, true}, {2, true, true}, {10, true, true}};
    for (const auto& c : cases) {
        FakeConfigHost host;
        host.version = c.version;
        CSystemConfigCollection config(&host);
        // The block and integers start with values the stream never holds, so a field that is not
        // read keeps them, and a stray write is caught.
        config.Block().Fill(0, SystemConfigBlock::kSize, 0x5A);
        config.InputConfig() = {-1, -2};
        const SystemConfigBlock before = config.Block();

        QByteArray stream;
        if (c.block)
            stream += StoredBlock(1);
        if (c.integers)
            stream += Int32(7) + Int32(-8);
        LoadAndCheckPosition(config, stream);

        EXPECT_EQ(config.InputConfig().first, c.integers ? 7 : -1) << c.version;
        EXPECT_EQ(config.InputConfig().second, c.integers ? -8 : -2) << c.version;
        if (c.block)
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(config.Block().Bytes().data()), 1024), StoredBlock(1));
        else
            EXPECT_EQ(config.Block(), before) << c.version;
    }
}

// Storing rewrites bytes 0 and 1 of the block to 1 whatever marker it held (0x3412 here), both in
// the output and in the collection. Versions 0 and 1 write no block.
TEST(ConfigStream, StoringMarksTheLayoutAndAlwaysWritesTheIntegers) {
    for (int version : {0, 1, 2, 10}) {
        FakeConfigHost host;
        host.version = version;
        CSystemConfigCollection config(&host);
        config.Block().CopyIn(0, std::span(reinterpret_cast<const uint8_t*>(StoredBlock(0x3412).constData()), 1024));
        config.InputConfig() = {3, 4};
        const QByteArray stored = ArchiveBytes::Stored(config);

        const QByteArray integers = Int32(3) + Int32(4);
        if (version > 1) {
            EXPECT_EQ(stored, StoredBlock(1) + integers) << version;
            EXPECT_EQ(config.Block().U16(0), 1);
        } else {
            // Even version 0, which loads no integers, writes them.
            EXPECT_EQ(stored, integers) << version;
        }
    }
}

// Marker 0 is an older layout that loading converts. The marker stays 0 after the conversion, so
// every load of that stream converts again until the collection is stored with marker 1.
TEST(ConfigStream, OlderLayoutIsConvertedOnEveryLoadUntilStored) {
    FakeConfigHost host;
    host.SetPortCount(2);
    QByteArray older = StoredBlock(0);
    // Byte 210 and the 16-bit value at offset 278 are set in the older layout. After conversion
    // the slot table has marker 2 and record 0 with ID 2013, and byte 210 is cleared.
    older[205 + 5] = 2;
    qToLittleEndian<qint16>(2013, older.data() + 278);
    const QByteArray stream = older + Int32(0) + Int32(0);

    CSystemConfigCollection first(&host);
    LoadAndCheckPosition(first, stream);
    CSystemConfigCollection second(&host);
    LoadAndCheckPosition(second, stream);
    // Two loads into one collection must equal one load into a fresh one, so the conversion cannot
    // build on what the block held before.
    LoadAndCheckPosition(second, stream);
    EXPECT_EQ(first.Block(), second.Block());

    const ModuleSlotTable table = ModuleSlotTable::Load(first.Block());
    EXPECT_EQ(table.Marker(), 2);
    EXPECT_EQ(table.Record(0).ID(), 2013);
    EXPECT_EQ(first.Block().U8(205 + 5), 0);
    EXPECT_EQ(first.Block().U16(0), 0);

    // The reload sees marker 1 and skips conversion, yet must give the same slot table.
    const QByteArray stored = ArchiveBytes::Stored(first);
    CSystemConfigCollection reloaded(&host);
    LoadAndCheckPosition(reloaded, stored);
    EXPECT_EQ(reloaded.Block().U16(0), 1);
    EXPECT_EQ(ModuleSlotTable::Load(reloaded.Block()), table);
}

// Cuts at 0, 500, 1024 and 1030 bytes fall before the block, inside it, right after it, and inside
// the second integer. Each load must throw and leave the block and integers untouched, even when
// the whole block was readable.
TEST(ConfigStream, ShortStreamFailsAndKeepsTheCollection) {
    FakeConfigHost host;
    CSystemConfigCollection config(&host);
    config.InitDefaultSystemConfig();
    config.InputConfig() = {1, 2};
    const SystemConfigBlock before = config.Block();
    for (qsizetype length : {0, 500, 1024, 1030}) {
        CMemFile file((StoredBlock(1) + Int32(5) + Int32(6)).left(length));
        CArchive ar(file, CArchive::load);
        EXPECT_THROW(config.Serialize(ar), CArchiveException) << length;
        EXPECT_EQ(config.Block(), before) << length;
        EXPECT_EQ(config.InputConfig().first, 1) << length;
    }
}

// Below version 4 the editor options are neither read nor written and keep mode 0 and flags 2. The
// two colours stay at their defaults in every version.
TEST(ConfigStream, EditorOptionsArePresentFromVersionFour) {
    for (int version : {3, 4, 10}) {
        FakeConfigHost host;
        host.version = version;
        CSoftwareConfigCollection software(&host);
        const bool present = version > 3;
        LoadAndCheckPosition(software, present ? Int32(2) + Int32(4) : QByteArray());
        const CProgEditorOption& option = software.EditorOption();
        EXPECT_EQ(option.displayMode, present ? 2 : 0) << version;
        EXPECT_EQ(option.displayFlags, present ? 4 : 2) << version;
        EXPECT_EQ(option.symbolColor, 0x8000u);
        EXPECT_EQ(option.addrColor, 0u);
        EXPECT_EQ(ArchiveBytes::Stored(software), present ? Int32(2) + Int32(4) : QByteArray()) << version;
    }
}

// Only mode and flags reach the stream, so symbolColor 0xFF is not stored. A stream holding just
// the mode throws, and the mode stays 0 although its four bytes were there.
TEST(ConfigStream, EditorOptionsStoreOnlyModeAndFlags) {
    CSoftwareConfigCollection software;
    software.EditorOption().displayMode = 1;
    software.EditorOption().displayFlags = 7;
    software.EditorOption().symbolColor = 0xFF;
    EXPECT_EQ(ArchiveBytes::Stored(software), Int32(1) + Int32(7));

    CMemFile file(Int32(1));
    CArchive ar(file, CArchive::load);
    CSoftwareConfigCollection truncated;
    EXPECT_THROW(truncated.Serialize(ar), CArchiveException);
    EXPECT_EQ(truncated.EditorOption().displayMode, 0);
}
