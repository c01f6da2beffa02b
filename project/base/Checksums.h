#pragma once
#include <QByteArrayView>
#include <cstdint>

// The two checksums of the PLC protocols: the additive byte of the command frames and the CRC of the
// Modbus RTU frames.

// Sum of all bytes modulo 256; 0 for no bytes.
uint8_t Checksum8(QByteArrayView bytes);

// CRC-16/MODBUS with its two bytes swapped: the high byte is the CRC byte a frame sends first.
// "123456789" gives 0x374B; no bytes give 0xFFFF.
uint16_t Crc16Modbus(QByteArrayView bytes);
