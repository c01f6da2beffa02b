/*
 * Checks how the configuration collection writes factory defaults and converts a block loaded from
 * a project. Tests prefill the block with 0xEE so that every byte a routine leaves alone stays
 * visible. A FakeConfigHost supplies the model's serial port count or its port descriptions. When
 * the layout marker at offset 0 is 0, ConvertLoadedBlock copies an older module table into the
 * slot table. It also resets protocol value 2 to 0 on the ports the model has.
 */
#include "FakeConfigHost.h"
#include "config/model/CSystemConfigCollection.h"
#include "config/model/ModuleSlotTable.h"
#include "config/model/RetentiveRanges.h"
#include "config/model/SerialPortSettings.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
// Copies length bytes from offset into a vector, so a whole record range is compared in one
// assertion.
std::vector<uint8_t> BytesAt(const SystemConfigBlock& block, std::size_t offset, std::size_t length) {
    std::vector<uint8_t> bytes(length);
    block.CopyOut(offset, bytes);
    return bytes;
}
} // namespace

TEST(SystemConfigDefaults, WriteTheFactoryRecords) {
    FakeConfigHost host;
    host.SetPortCount(1);
    CSystemConfigCollection config(&host);
    config.Block().Fill(0, SystemConfigBlock::kSize, 0xEE);
    config.InitDefaultSystemConfig();
    const SystemConfigBlock& block = config.Block();

    // Only 16 of these 20 bytes are written; the last four keep the 0xEE fill.
    EXPECT_EQ(BytesAt(block, 382, 20),
              (std::vector<uint8_t>{0x01, 0x78, 0x64, 0xA8, 0xC0, 0x00, 0xFF, 0xFF, 0xFF, 0x64,
                                    0x64, 0xA8, 0xC0, 0xF6, 0x01, 0x01, 0xEE, 0xEE, 0xEE, 0xEE}));
    EXPECT_EQ(BytesAt(block, 221, 20),
              (std::vector<uint8_t>{0xF4, 0x01, 0xFF, 0x03, 0xF4, 0x01, 0xE7, 0x03, 0x64, 0x00,
                                    0xC7, 0x00, 0xDC, 0x00, 0xFF, 0x00, 0xC8, 0x00, 0xFF, 0x01}));
    // The board record at 257 and the slot table at 420 are cleared to zero rather than given
    // other values.
    EXPECT_EQ(BytesAt(block, 257, 20), std::vector<uint8_t>(20, 0));
    EXPECT_EQ(BytesAt(block, 420, 194), std::vector<uint8_t>(194, 0));
    // With one port, only port 0's record is written; the 11 in byte 6 is its station number.
    EXPECT_EQ(BytesAt(block, 197, 7), (std::vector<uint8_t>{4, 8, 1, 2, 2, 1, 11}));

    // Everything else keeps its value: layout marker, I/O area, CAN, ports the model lacks, reserved bytes.
    for (std::size_t offset : {0u, 2u, 100u, 195u, 204u, 205u, 342u, 365u, 366u, 614u, 1023u})
        EXPECT_EQ(block.U8(offset), 0xEE) << offset;
}

TEST(SystemConfigDefaults, PortRecordsFollowTheModelDescriptions) {
    struct Case {
        const char* name;
        // Each description holds an ID, a baud rate and six byte values; ID 1 picks port index 0,
        // ID 2 index 1, and so on.
        std::vector<SerialPortDefaults> ports;
        std::vector<std::vector<uint8_t>> expected; // records of ports 1 to 3
    };
    const std::vector<uint8_t> untouched(7, 0xEE);
    // Baud rates map to codes through a table: in these cases 1200 gives 0, 9600 gives 3, 115200
    // gives 7, 187500 gives 8 and 921600 gives 11, while a rate outside the table, such as 14400,
    // also gives 3.
    const Case cases[] = {
        {"baud outside the table gives code 3",
         {{1, 14400, 7, 2, 1, 0, 3, 5}},
         {{3, 7, 2, 1, 0, 3, 5}, untouched, untouched}},
        {"first description of an ID wins, order of the catalog does not matter",
         {{2, 921600, 8, 1, 0, 2, 0, 1}, {1, 1200, 5, 1, 0, 1, 4, 255}, {2, 9600, 6, 2, 2, 3, 1, 2}},
         {{0, 5, 1, 0, 1, 4, 255}, {11, 8, 1, 0, 2, 0, 1}, untouched}},
        {"a missing ID leaves its record",
         {{1, 9600, 8, 1, 0, 0, 0, 1}, {2, 115200, 8, 1, 0, 2, 1, 2}, {4, 9600, 8, 1, 0, 0, 0, 4}},
         {{3, 8, 1, 0, 0, 0, 1}, {7, 8, 1, 0, 2, 1, 2}, untouched}},
        {"factory values keep their low eight bits",
         {{1, 187500, 0x108, 1, 0, 0, 0, 300}},
         {{8, 8, 1, 0, 0, 0, 44}, untouched, untouched}},
    };
    // Each case uses a fresh host and collection, so records from the previous case cannot carry
    // over.
    for (const Case& c : cases) {
        FakeConfigHost host;
        host.ports.ports = c.ports;
        CSystemConfigCollection config(&host);
        config.Block().Fill(0, SystemConfigBlock::kSize, 0xEE);
        config.InitDefaultPorts();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(BytesAt(config.Block(), *SerialPortSettings::OffsetOf(i), 7), c.expected[i]) << c.name << i;
    }
}

TEST(SystemConfigDefaults, PortCountsAboveFiveAreClamped) {
    FakeConfigHost host;
    // Nine ports are asked for, but only five records exist, so ports 0 to 4 get station numbers
    // 11 to 15.
    host.SetPortCount(9);
    CSystemConfigCollection config(&host);
    config.InitDefaultPorts();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(SerialPortSettings::Load(config.Block(), i).Get(SerialPortSettings::StationNo), 11 + i);
    SystemConfigBlock expected = config.Block();
    for (int i = 0; i < 5; ++i)
        SerialPortSettings{}.Store(expected, i);
    EXPECT_EQ(expected, SystemConfigBlock{}) << "nothing written outside the five port records";

    // Every byte 2: each port has the programming-port protocol; only the five port records change.
    config.Block().Fill(0, SystemConfigBlock::kSize, 2);
    expected = config.Block();
    // Byte 5 of each record is the protocol; conversion turns 2 into 0 there and leaves every
    // other 2 in the block.
    for (int i = 0; i < 5; ++i)
        expected.SetU8(*SerialPortSettings::OffsetOf(i) + SerialPortSettings::Protocol, 0);
    config.ConvertLoadedBlock();
    EXPECT_EQ(config.Block(), expected);
}

TEST(SystemConfigConversion, OlderModuleTableBecomesTheSlotTable) {
    CSystemConfigCollection config;
    SystemConfigBlock& block = config.Block();
    for (int k = 0; k < 8; ++k) {
        // The older table holds eight 8-byte entries from offset 278: ID and firmware version as
        // int16, then an INPUT byte, an OUTPUT byte and two bytes that conversion does not carry
        // over.
        const std::size_t old = 278 + 8 * k;
        block.SetI16(old, static_cast<int16_t>(2011 + k));
        block.SetI16(old + 2, static_cast<int16_t>(-k));
        block.SetU8(old + 4, static_cast<uint8_t>(8 + k));
        block.SetU8(old + 5, static_cast<uint8_t>(16 + k));
        block.SetU8(old + 6, 0x77);
        block.SetU8(old + 7, 0x77);
    }
    // The 0x33 fill shows that conversion rewrites the slot table rather than merging into it.
    block.Fill(420, 194, 0x33);
    config.ConvertLoadedBlock();

    const ModuleSlotTable table = ModuleSlotTable::Load(block);
    // The converted table gets marker 2, while the block's own marker at offset 0 stays 0.
    EXPECT_EQ(table.Marker(), 2);
    for (int k = 0; k < 8; ++k) {
        ModuleSlotRecord expected;
        expected.SetID(static_cast<int16_t>(2011 + k));
        expected.SetFirmVersion(static_cast<int16_t>(-k));
        expected.SetINPUT(static_cast<uint8_t>(8 + k));
        expected.SetOUTPUT(static_cast<uint8_t>(16 + k));
        EXPECT_EQ(table.Record(k), expected) << k;
    }
    EXPECT_EQ(block.U16(0), 0) << "the marker changes only when the project is stored";
    EXPECT_EQ(block.U8(278 + 6), 0x77) << "the older table stays";

    const SystemConfigBlock once = block;
    // Converting a second time must leave the block unchanged.
    config.ConvertLoadedBlock();
    EXPECT_EQ(block, once);
}

TEST(SystemConfigConversion, CurrentLayoutKeepsItsSlotTable) {
    CSystemConfigCollection config;
    // Marker 1 at offset 0 marks the current layout, so both the bytes at 278 and the slot table
    // fill are kept.
    config.Block().SetU16(0, 1);
    config.Block().SetI16(278, 2011);
    config.Block().Fill(420, 194, 0x33);
    const SystemConfigBlock before = config.Block();
    config.ConvertLoadedBlock();
    EXPECT_EQ(config.Block(), before);
}

TEST(SystemConfigConversion, ProgrammingPortProtocolIsResetOnlyOnTheModelsPorts) {
    for (int portCount : {1, 2}) {
        FakeConfigHost host;
        host.SetPortCount(portCount);
        CSystemConfigCollection config(&host);
        config.Block().SetU16(0, 1);
        // Port 1's protocol is 2 and port 0's is 3; only a 2 on a port the model has is reset.
        config.Block().SetU8(205 + 5, 2);
        config.Block().SetU8(197 + 5, 3);
        config.ConvertLoadedBlock();
        EXPECT_EQ(config.Block().U8(205 + 5), portCount >= 2 ? 0 : 2) << portCount;
        EXPECT_EQ(config.Block().U8(197 + 5), 3);
    }
}
