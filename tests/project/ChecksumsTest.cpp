/*
 * Checks the 8-bit additive checksum and the Modbus CRC-16 against known values, including the
 * empty input, and checks that a frame with its CRC appended checks to zero.
 */
#include "project/base/Checksums.h"

#include <QByteArray>
#include <gtest/gtest.h>

TEST(Checksums, Checksum8DropsCarries) {
    // 0xff + 0x02 = 0x101; only the low byte 0x01 is kept.
    EXPECT_EQ(Checksum8(QByteArray::fromHex("ff02")), 0x01);
    EXPECT_EQ(Checksum8(QByteArray()), 0x00);
    EXPECT_EQ(Checksum8(QByteArray(300, '\x01')), 300 % 256);
}

TEST(Checksums, Crc16ModbusReturnsTheBytesInSendingOrder) {
    const struct {
        QByteArray bytes;
        uint16_t crc;
    } cases[] = {
        {QByteArray("123456789"), 0x374B},
        {QByteArray::fromHex("01030000000a"), 0xC5CD},
        {QByteArray(), 0xFFFF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Crc16Modbus(c.bytes), c.crc) << c.bytes.toHex().constData();
}

TEST(Checksums, Crc16ModbusOfAFrameWithItsCrcIsZero) {
    QByteArray frame = QByteArray::fromHex("01030000000a");
    const uint16_t crc = Crc16Modbus(frame);
    // The high half is sent first, giving the frame its ending c5cd.
    frame.append(char(crc >> 8)).append(char(crc & 0xFF));
    EXPECT_EQ(frame.toHex(), "01030000000ac5cd");
    EXPECT_EQ(Crc16Modbus(frame), 0);
}
