/*
 * Builds and reseals command frames and reads or writes 16- and 32-bit fields in either byte
 * order. The command checksum is the sum8 over every byte before it.
 */
#include "tests/plcsim/FrameBuilder.h"

#include "tests/plcsim/Checksums.h"

namespace plcsim {

QByteArray commandFrame(std::uint8_t station, std::uint8_t code, const QByteArray& payload) {
    QByteArray frame;
    frame.append(static_cast<char>(station));
    frame.append(static_cast<char>(kFrameMark));
    // The length counts the whole frame: station, mark, two length bytes, code and sum are 6, so
    // an empty payload gives 6.
    appendLe16(frame, static_cast<std::uint16_t>(payload.size() + 6));
    frame.append(static_cast<char>(code));
    frame.append(payload);
    frame.append(static_cast<char>(sum8(frame)));
    return frame;
}

void resealCommandFrame(QByteArray& frame) {
    // Replaces the last byte with the sum of all bytes before it. An empty frame is left as it is.
    if (!frame.isEmpty())
        frame.back() = static_cast<char>(sum8(frame.left(frame.size() - 1)));
}

void appendLe16(QByteArray& out, std::uint16_t value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>(value >> 8));
}

void appendLe32(QByteArray& out, std::uint32_t value) {
    appendLe16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    appendLe16(out, static_cast<std::uint16_t>(value >> 16));
}

void appendBe16(QByteArray& out, std::uint16_t value) {
    out.append(static_cast<char>(value >> 8));
    out.append(static_cast<char>(value & 0xFF));
}

std::uint16_t le16(const QByteArray& in, int at) {
    // Each char goes through uint8_t first, so bytes of 0x80 and above are not sign-extended. The
    // caller must have at + 1 inside the array.
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(in.at(at)) | static_cast<std::uint8_t>(in.at(at + 1))
                                                                                 << 8);
}

std::uint32_t le32(const QByteArray& in, int at) {
    return le16(in, at) | static_cast<std::uint32_t>(le16(in, at + 2)) << 16;
}

std::uint16_t be16(const QByteArray& in, int at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(in.at(at)) << 8 |
                                      static_cast<std::uint8_t>(in.at(at + 1)));
}

} // namespace plcsim
