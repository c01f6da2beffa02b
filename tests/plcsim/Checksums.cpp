/*
 * Byte checks the simulator applies to its own frames: an 8-bit byte sum and the reflected CRC-16
 * of Modbus RTU, with helpers that append the CRC or verify a frame's trailing CRC.
 */
#include "tests/plcsim/Checksums.h"

namespace plcsim {

std::uint8_t sum8(const QByteArray& bytes) {
    std::uint8_t sum = 0;
    for (char c : bytes)
        sum = static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(c));
    return sum;
}

std::uint16_t crc16(const QByteArray& bytes) {
    std::uint16_t crc = 0xFFFF;
    for (char c : bytes) {
        crc ^= static_cast<std::uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : static_cast<std::uint16_t>(crc >> 1);
    }
    return crc;
}

QByteArray withCrc(QByteArray frame) {
    const std::uint16_t crc = crc16(frame);
    frame.append(static_cast<char>(crc & 0xFF));
    frame.append(static_cast<char>(crc >> 8));
    return frame;
}

bool crcHolds(const QByteArray& frame) {
    if (frame.size() < 2)
        return false;
    // The CRC of the body is recomputed and the whole frame compared. A two-byte frame therefore
    // holds only if it is FF FF, since the CRC of an empty body is 0xFFFF.
    return withCrc(frame.left(frame.size() - 2)) == frame;
}

} // namespace plcsim
