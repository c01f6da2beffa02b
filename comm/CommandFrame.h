#pragma once
#include "comm/PlcCommand.h"

#include <QByteArrayView>
#include <cstdint>

// The maker's command frame: station, 0xA5, the little-endian length L of the whole frame, the command
// code, the payload (a reply's status first) and the additive checksum of the L-1 bytes before it.
namespace CommandFrame {

constexpr uint8_t kMark = 0xA5;
// The station byte on Ethernet and USB.
constexpr uint8_t kNetworkStation = 0x5A;
constexpr int kCodeOffset = 4;
constexpr int kStatusOffset = 5;
// Station, mark, length and code.
constexpr int kHeaderSize = 5;
constexpr int kShortest = kHeaderSize + 1;

inline uint16_t Length(const uint8_t* frame) {
    return static_cast<uint16_t>(frame[2] | (frame[3] << 8));
}

// Lays out a request in `out`; its length, or 0 when it does not fit `outSize`.
int Build(uint8_t station, PlcCommand code, QByteArrayView payload, uint8_t* out, int outSize);

} // namespace CommandFrame
