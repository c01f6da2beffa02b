#include "tests/plcsim/StreamFramer.h"

#include "tests/plcsim/Checksums.h"
#include "tests/plcsim/FrameBuilder.h"

namespace plcsim {

namespace {

constexpr int kLargestCommandFrame = 5020;

// Bytes the frame at the start of `buffer` needs; 0 when it cannot start a frame; -1 when more bytes must come first.
int pendingFrameSize(const QByteArray& buffer) {
    if (buffer.size() < 2)
        return -1;
    const int second = static_cast<std::uint8_t>(buffer.at(1));
    if (second == kFrameMark) {
        if (buffer.size() < 4)
            return -1;
        const int length = le16(buffer, 2);
        return length >= 6 && length <= kLargestCommandFrame ? length : 0;
    }
    if (second >= 1 && second <= 6)
        return 8;
    if (second == 16)
        return buffer.size() < 7 ? -1 : 9 + static_cast<std::uint8_t>(buffer.at(6));
    return 0;
}

} // namespace

std::optional<QByteArray> PtyFramer::next() {
    for (;;) {
        const int size = pendingFrameSize(m_buffer);
        if (size < 0 || m_buffer.size() < size)
            return std::nullopt;
        const bool command = size > 0 && static_cast<std::uint8_t>(m_buffer.at(1)) == kFrameMark;
        // A Modbus candidate is only taken when its CRC holds, so noise cannot swallow a real frame.
        if (size == 0 || (!command && !crcHolds(m_buffer.left(size)))) {
            m_buffer.remove(0, 1);
            continue;
        }
        QByteArray frame = m_buffer.left(size);
        m_buffer.remove(0, size);
        return frame;
    }
}

std::optional<QByteArray> TcpFramer::next() {
    if (m_broken || m_buffer.size() < 6)
        return std::nullopt;
    if (m_buffer.left(4) != QByteArray::fromHex("00000002") || be16(m_buffer, 4) == 0) {
        m_broken = true;
        return std::nullopt;
    }
    const int length = be16(m_buffer, 4);
    if (m_buffer.size() < 6 + length)
        return std::nullopt;
    QByteArray frame = m_buffer.mid(6, length);
    m_buffer.remove(0, 6 + length);
    return frame;
}

} // namespace plcsim
