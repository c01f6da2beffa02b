/*
 * Recognises one command frame in a byte stream, storing its bytes in the caller's buffer as they
 * arrive and checking the checksum on the last one.
 */
#include "comm/CommandFrameParser.h"

#include "comm/CommandFrame.h"
#include "project/base/Checksums.h"

CommandFrameParser::CommandFrameParser(uint8_t station, uint8_t* buffer, int bufferSize)
    : m_station(station), m_buffer(buffer), m_bufferSize(bufferSize) {}

CommandFrameParser::State CommandFrameParser::ParseFrameByte(uint8_t byte) {
    switch (m_state) {
    case WaitStation:
        // When the buffer cannot hold even the shortest frame, station bytes are ignored and the
        // parser never leaves WaitStation.
        if (byte == m_station && m_bufferSize >= CommandFrame::kShortest) {
            m_buffer[0] = byte;
            m_position = 1;
            m_state = ExpectA5;
        }
        break;
    case ExpectA5:
        if (byte == CommandFrame::kMark) {
            m_buffer[m_position++] = byte;
            m_state = LengthLow;
        } else {
            m_position = 0;
            m_state = WaitStation;
        }
        break;
    case LengthLow:
        m_buffer[m_position++] = byte;
        m_state = LengthHigh;
        break;
    case LengthHigh:
        m_buffer[m_position++] = byte;
        m_length = CommandFrame::Length(m_buffer);
        m_state = (m_length < CommandFrame::kShortest || m_length > m_bufferSize) ? Refused : Collect;
        break;
    case Collect:
        m_buffer[m_position++] = byte;
        if (m_position == m_length) {
            const uint8_t sum = Checksum8(QByteArrayView(m_buffer, m_length - 1));
            m_state = byte == sum ? Done : BadChecksum;
        }
        break;
    // Done, Refused and BadChecksum are final: any byte fed after them gives Refused.
    default:
        m_state = Refused;
        break;
    }
    return m_state;
}
