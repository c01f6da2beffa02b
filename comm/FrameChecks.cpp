#include "comm/FrameChecks.h"

#include "comm/CommandFrame.h"
#include "project/base/Checksums.h"

#include <algorithm>

bool CommandFrameHolds(const uint8_t* bytes, int count) {
    if (count < 4)
        return false;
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
