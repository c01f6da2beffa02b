/*
 * Checks the simulator's CRC-16 and 8-bit sum helpers on fixed inputs and against the test
 * clients' own table-driven CRC.
 */
#include "tests/plcsim/Checksums.h"
#include "tests/plcsim/test/PlcSimTestClients.h"

#include <gtest/gtest.h>

using namespace plcsim;

TEST(PlcSimChecksums, MatchPublishedCheckValues) {
    EXPECT_EQ(crc16("123456789"), 0x4B37);
    EXPECT_EQ(crc16({}), 0xFFFF);
    EXPECT_EQ(withCrc(QByteArray::fromHex("01030000000A")), QByteArray::fromHex("01030000000AC5CD"));
    EXPECT_EQ(sum8(QByteArray::fromHex("FF02")), 0x01);
    EXPECT_EQ(sum8({}), 0);
}

TEST(PlcSimChecksums, AgreeWithTheTestsOwnTableCrc) {
    QByteArray bytes;
    // Each length from 1 to 254 bytes is compared; the values wrap as chars, so i = 7 gives 270,
    // stored as 14.
    for (int i = 0; i < 255; ++i) {
        bytes.append(static_cast<char>(i * 37 + 11));
        ASSERT_EQ(withCrc(bytes), plcsimtest::modbus(bytes)) << "length " << bytes.size();
    }
    EXPECT_TRUE(crcHolds(plcsimtest::modbus(bytes)));
    // This is the valid frame from above with its two CRC bytes swapped, so byte order must
    // matter.
    EXPECT_FALSE(crcHolds(QByteArray::fromHex("01030000000ACDC5")));
}
