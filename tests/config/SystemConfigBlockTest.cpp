/*
 * Checks the byte rules of the 1024-byte configuration block and of the record views laid over it.
 * Multi-byte values are little endian at any offset, even odd ones. Accesses that would reach past
 * the end of the block or of a record are refused without writing anything. A record view loads a
 * copy of its bytes, and only Store writes them back, so tests compare whole blocks before and
 * after.
 */
#include "config/model/BDBoardSettings.h"
#include "config/model/CanSettings.h"
#include "config/model/IOConfigArea.h"
#include "config/model/ModuleSlotTable.h"
#include "config/model/SerialPortSettings.h"

#include <gtest/gtest.h>

TEST(SystemConfigBlock, FieldsAreLittleEndianAtUnalignedOffsets) {
    SystemConfigBlock block;
    BDBoardSettings board;
    // -2 as int16 is 0xFFFE, so the low byte 0xFE lands at 257 and 0xFF at 258; 1100 follows at
    // the odd offset 259.
    board.SetBoardId(-2);
    board.SetFirstRegister(1100);
    board.Store(block);
    EXPECT_EQ(block.U8(257), 0xFE);
    EXPECT_EQ(block.U8(258), 0xFF);
    EXPECT_EQ(block.U16(259), 1100);
    EXPECT_EQ(block.I16(257), -2);
    EXPECT_EQ(BDBoardSettings::Load(block).BoardId(), -2);

    // Bytes 1019 to 1022, one short of the block's end; the low byte 0x44 comes first.
    block.SetU32(1019, 0x11223344);
    EXPECT_EQ(block.U8(1019), 0x44);
    EXPECT_EQ(block.U8(1022), 0x11);
}

TEST(SystemConfigBlock, AccessOutsideTheBlockReadsZeroAndWritesNothing) {
    SystemConfigBlock block;
    block.Fill(0, SystemConfigBlock::kSize, 0xAA);
    const SystemConfigBlock before = block;
    EXPECT_FALSE(block.SetU8(1024, 1));
    EXPECT_FALSE(block.SetU16(1023, 1));
    EXPECT_FALSE(block.SetU32(1021, 1));
    // An offset near SIZE_MAX checks that offset plus length is compared without wrapping around
    // to a small number.
    EXPECT_FALSE(block.SetU32(SIZE_MAX - 1, 1));
    const uint8_t bytes[4] = {1, 2, 3, 4};
    EXPECT_FALSE(block.CopyIn(1022, bytes));
    EXPECT_FALSE(block.Fill(1000, 25, 0));
    EXPECT_EQ(block, before);
    // A read that would cross the end returns 0, not the one byte that is inside the block.
    EXPECT_EQ(block.U16(1023), 0);
    EXPECT_EQ(block.U32(SIZE_MAX), 0u);
    EXPECT_TRUE(block.SetU16(1022, 0x0102));
    EXPECT_EQ(block.U16(1022), 0x0102);
}

TEST(SystemConfigBlock, SerialPortsUseTheFiveEntryOffsetTable) {
    SystemConfigBlock block;
    // Start offsets of ports 0 to 4, in two runs of 8-byte steps; StationNo is byte 6 of a record.
    const std::size_t offsets[] = {197, 205, 213, 366, 374};
    for (int i = 0; i < 5; ++i) {
        SerialPortSettings port;
        port.Set(SerialPortSettings::StationNo, static_cast<uint8_t>(i + 1));
        EXPECT_TRUE(port.Store(block, i));
        EXPECT_EQ(block.U8(offsets[i] + 6), i + 1);
    }
    const SystemConfigBlock before = block;
    SerialPortSettings extra;
    extra.Set(SerialPortSettings::StationNo, 99);
    EXPECT_FALSE(extra.Store(block, 5));
    EXPECT_FALSE(extra.Store(block, -1));
    EXPECT_EQ(block, before);
    // Loading with an index outside 0 to 4 gives a default-constructed port.
    EXPECT_EQ(SerialPortSettings::Load(block, 7), SerialPortSettings{});
}

TEST(SystemConfigBlock, CanPortsShareTheByteAtTwelveAndTheSecondWriteWins) {
    CanSettings can;
    // Ports sit 10 bytes apart but each holds 11 bytes, so port 0's mask ends at byte 12, where
    // port 1's baud begins; 500 is 0x01F4, and its low byte 0xF4 replaces the mask's top byte.
    can.SetPort(0, {250, 1, 0x11223344, 0xAABBCCDD});
    can.SetPort(1, {500, 0, 0x55667788, 0x99887766});
    EXPECT_EQ(can.U8(12), 500 & 0xFF);
    EXPECT_EQ(can.Port(1).baudKbps, 500);
    EXPECT_EQ(can.Port(0).acceptanceMask, 0xF4BBCCDDu);
    EXPECT_EQ(can.Port(0).acceptanceCode, 0x11223344u);
    // Index 2 is refused, and byte 23, past port 1's record, stays zero.
    EXPECT_FALSE(can.SetPort(2, {}));
    EXPECT_EQ(can.U8(23), 0);
}

TEST(SystemConfigBlock, SlotChannelsStayInsideTheirRecord) {
    ModuleSlotTable table;
    ModuleSlotRecord record;
    record.SetID(2011);
    for (std::size_t c = 0; c < 40; ++c)
        record.SetChannel(c, 0x5A);
    EXPECT_FALSE(record.SetChannel(16, 1));
    EXPECT_EQ(record.Channel(16), 0);
    table.SetRecord(0, record);
    EXPECT_FALSE(table.SetRecord(8, record));
    const ModuleSlotRecord next = table.Record(1);
    EXPECT_EQ(next, ModuleSlotRecord{});
    // Records are 24 bytes long and start after a 2-byte marker, so offset 26 is the first byte of
    // record 1, which record 0's channels must not reach.
    EXPECT_EQ(table.U8(2 + 24 + 0), 0);
    EXPECT_EQ(table.Record(0).ID(), 2011);
    EXPECT_EQ(table.Record(0).Channel(15), 0x5A);
}

TEST(SystemConfigBlock, IOAreaWritesPastItsEndAreDropped) {
    SystemConfigBlock block;
    // The area maps block bytes 100 to 195, so its index 95 lands at 195 and nothing reaches 196.
    IOConfigArea area = IOConfigArea::Load(block);
    EXPECT_TRUE(area.SetU8(95, 7));
    EXPECT_FALSE(area.SetU8(96, 7));
    // A 2-byte write at 95 would cross the area's end, so it is refused whole.
    EXPECT_FALSE(area.SetU16(95, 7));
    area.Store(block);
    EXPECT_EQ(block.U8(195), 7);
    EXPECT_EQ(block.U8(196), 0);
}
