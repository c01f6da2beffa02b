#pragma once

#include <QByteArray>
#include <cstdint>

// The simulator's own checksums, written apart from the product's so that a shared mistake cannot hide.
namespace plcsim {

// Sum of the bytes modulo 256: the last byte of a command frame.
std::uint8_t sum8(const QByteArray& bytes);

// CRC-16/MODBUS (start 0xFFFF, reflected polynomial 0xA001) as the plain register value;
// a frame carries its low byte first.
std::uint16_t crc16(const QByteArray& bytes);

// Appends the CRC to a Modbus RTU frame, low byte first.
QByteArray withCrc(QByteArray frame);

// True when the last two bytes are the CRC of the bytes before them.
bool crcHolds(const QByteArray& frame);

} // namespace plcsim
