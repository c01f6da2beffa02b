/*
 * Computes the Modbus CRC-16 over a frame's first `length` bytes and stores it in the two bytes
 * after them, so the buffer must hold both.
 */
#include "comm/ModbusRtuFrame.h"

#include "project/base/Checksums.h"

namespace ModbusRtuFrame {

int AppendCrc(uint8_t* frame, int length) {
    const uint16_t crc = Crc16Modbus(QByteArrayView(frame, length));
    frame[length] = static_cast<uint8_t>(crc >> 8);
    frame[length + 1] = static_cast<uint8_t>(crc & 0xFF);
    return length + 2;
}

} // namespace ModbusRtuFrame
