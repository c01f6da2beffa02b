#pragma once
#include <cstdint>

// The Modbus RTU frames of the master: station, function, big-endian fields and the CRC-16 at the end,
// low byte of the CRC register first.
namespace ModbusRtuFrame {

inline void PutBigEndian(uint8_t* bytes, uint16_t value) {
    bytes[0] = static_cast<uint8_t>(value >> 8);
    bytes[1] = static_cast<uint8_t>(value & 0xFF);
}

// Appends the CRC after `length` bytes; the frame's length with it.
int AppendCrc(uint8_t* frame, int length);

} // namespace ModbusRtuFrame
