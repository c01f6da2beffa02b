/*
 * Lays out one request command frame in a caller's buffer.
 */
#include "comm/CommandFrame.h"

#include "project/base/Checksums.h"

#include <cstring>

namespace CommandFrame {

int Build(uint8_t station, PlcCommand code, QByteArrayView payload, uint8_t* out, int outSize) {
    const qsizetype length = kShortest + payload.size();
    // The 16-bit length field caps a frame at 65535 bytes.
    if (length > outSize || length > 0xFFFF)
        return 0;
    out[0] = station;
    out[1] = kMark;
    out[2] = static_cast<uint8_t>(length & 0xFF);
    out[3] = static_cast<uint8_t>(length >> 8);
    out[kCodeOffset] = static_cast<uint8_t>(code);
    if (!payload.isEmpty())
        std::memcpy(out + kHeaderSize, payload.data(), static_cast<size_t>(payload.size()));
    // Example: an empty payload gives a 6-byte frame with the checksum at byte 5.
    out[length - 1] = Checksum8(QByteArrayView(out, length - 1));
    return static_cast<int>(length);
}

} // namespace CommandFrame
