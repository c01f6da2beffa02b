#pragma once
#include <cstdint>

// Finds one command frame of a station in a byte stream, one byte at a time: station byte, 0xA5, the
// 16-bit little-endian length L, then the rest of the frame ending with the additive checksum of its first
// L-1 bytes. A length below 6 or beyond the buffer refuses the frame.
class CommandFrameParser {
public:
    enum State {
        WaitStation = 0,
        ExpectA5 = 1,
        LengthLow = 2,
        LengthHigh = 3,
        Collect = 4,
        Done = 6,
        Refused = 7,
        BadChecksum = 8
    };

    CommandFrameParser(uint8_t station, uint8_t* buffer, int bufferSize);

    // Feeds one byte and returns the state after it.
    State ParseFrameByte(uint8_t byte);
    State CurrentState() const { return m_state; }

private:
    uint8_t m_station;
    uint8_t* m_buffer;
    int m_bufferSize;
    State m_state = WaitStation;
    int m_position = 0;
    int m_length = 0;
};
