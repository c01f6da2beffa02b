#pragma once
#include <cstdint>

// The six bytes before every frame on TCP, in both directions: 00 00 00 02 and the frame's big-endian
// length. Only the length is read from a reply's header.
namespace EthernetHeader {

constexpr int kSize = 6;

inline void Write(uint8_t* header, uint16_t frameLength) {
    header[0] = 0;
    header[1] = 0;
    header[2] = 0;
    header[3] = 2;
    header[4] = static_cast<uint8_t>(frameLength >> 8);
    header[5] = static_cast<uint8_t>(frameLength & 0xFF);
}

inline int FrameLength(const uint8_t* header) {
    return (header[4] << 8) | header[5];
}

} // namespace EthernetHeader
