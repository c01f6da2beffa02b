/*
 * Completeness tests for received frames: a command frame by its own length field and 8-bit
 * checksum, a Modbus RTU frame by a CRC whose high byte sits second to last, and a byte-by-byte
 * Modbus reply by the length its function code implies.
 */
#include "comm/FrameChecks.h"

#include "comm/CommandFrame.h"
#include "project/base/Checksums.h"

#include <algorithm>

bool CommandFrameHolds(const uint8_t* bytes, int count) {
    if (count < 4)
        return false;
    // A length field of 0 becomes 1, so byte 0 is checked against the checksum of no bytes.
    const int length = std::max(1, static_cast<int>(CommandFrame::Length(bytes)));
    if (length > count)
        return false;
    return Checksum8(QByteArrayView(bytes, length - 1)) == bytes[length - 1];
}

bool ModbusFrameHolds(const uint8_t* bytes, int count) {
    if (count < 2)
        return false;
    const uint16_t crc = Crc16Modbus(QByteArrayView(bytes, count - 2));
    return bytes[count - 2] == (crc >> 8) && bytes[count - 1] == (crc & 0xFF);
}

bool ModbusReplyComplete(const uint8_t* bytes, int count) {
    // Two bytes that are the CRC of nothing end a reply too: the caller refuses it, the link must not wait on.
    if (count <= 2)
        return ModbusFrameHolds(bytes, count);
    const uint8_t function = bytes[1];
    int expected = 0;
    if ((function & 0x80) != 0) {
        expected = 5;
    } else if (function >= 1 && function <= 4) {
        // Address, function, byte count, data and two CRC bytes: a byte count of 3 gives 8.
        expected = 5 + bytes[2];
    } else if (function == 5 || function == 6 || function == 15 || function == 16) {
        expected = 8;
    }
    return (expected == 0 || count == expected) && ModbusFrameHolds(bytes, count);
}
