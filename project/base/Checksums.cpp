/*
 * Computes the additive byte checksum and a table-driven CRC-16/MODBUS. The 256-entry table is
 * built at compile time by running each possible byte through eight shift-and-xor steps.
 */
#include "project/base/Checksums.h"

#include <array>

namespace {

// Table of the reflected polynomial 0xA001, as the published Modbus tables encode it.
constexpr std::array<uint16_t, 256> MakeCrcTable() {
    std::array<uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        // Each entry is the CRC register after shifting byte i out bit by bit, low bit first.
        uint16_t crc = static_cast<uint16_t>(i);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
        table[i] = crc;
    }
    return table;
}

constexpr std::array<uint16_t, 256> kCrcTable = MakeCrcTable();

} // namespace

uint8_t Checksum8(QByteArrayView bytes) {
    uint8_t sum = 0;
    for (char byte : bytes)
        sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(byte));
    return sum;
}

uint16_t Crc16Modbus(QByteArrayView bytes) {
    // Starts from 0xFFFF, as CRC-16/MODBUS requires. Each byte is folded into the low byte, and
    // the result indexes the table.
    uint16_t crc = 0xFFFF;
    for (char byte : bytes)
        crc = static_cast<uint16_t>((crc >> 8) ^ kCrcTable[(crc ^ static_cast<uint8_t>(byte)) & 0xFF]);
    // The swap moves the low CRC byte, which goes first in a frame, into the high byte, so 0x4B37
    // becomes 0x374B.
    return static_cast<uint16_t>((crc << 8) | (crc >> 8));
}
