// The serial link's search for a command frame of its station in a byte stream.
#include "comm/CommandFrameParser.h"
#include "tests/plcsim/FrameBuilder.h"

#include <gtest/gtest.h>

namespace {

constexpr uint8_t kStation = 7;

// The state after the last byte, and how many bytes were fed until the parse ended.
struct Outcome {
    CommandFrameParser::State state;
    int fed;
};

// Feeds the bytes one at a time and stops at the first Done or Refused, so fed counts the byte
// that decided. Otherwise it reports the state after the last byte, with fed equal to the stream's
// size.
Outcome Parse(const QByteArray& stream, uint8_t* buffer, int bufferSize) {
    CommandFrameParser parser(kStation, buffer, bufferSize);
    int fed = 0;
    for (char byte : stream) {
        ++fed;
        const auto state = parser.ParseFrameByte(static_cast<uint8_t>(byte));
        if (state == CommandFrameParser::Done || state == CommandFrameParser::Refused)
            return {state, fed};
    }
    return {parser.CurrentState(), fed};
}

// Station, command 1 and four data bytes make the 10-byte frame that the cases below count with.
QByteArray Frame(uint8_t station = kStation) {
    return plcsim::commandFrame(station, 1, QByteArray::fromHex("01020304"));
}

// Overwrites the length field, low byte at index 2 and high byte at index 3; the cases expect a
// refusal as soon as byte 4 is fed.
QByteArray WithLength(int length) {
    QByteArray frame = Frame();
    frame[2] = static_cast<char>(length & 0xFF);
    frame[3] = static_cast<char>(length >> 8);
    return frame;
}

} // namespace

TEST(CommandFrameParser, FindsOrRefusesFrames) {
    QByteArray badSum = Frame();
    // Raising the last byte spoils the checksum. The parser refuses only on the byte after it, so
    // a stream without that byte ends in BadChecksum.
    badSum[badSum.size() - 1] = static_cast<char>(badSum.back() + 1);
    struct Case {
        const char* name;
        QByteArray stream;
        int bufferSize;
        CommandFrameParser::State state;
        int fed;
    };
    // Three noise bytes plus the 10-byte frame give 13 fed. A frame for another station is fed
    // whole and leaves the parser waiting for a station.
    const Case cases[] = {
        {"whole frame", Frame(), 64, CommandFrameParser::Done, 10},
        {"noise first", QByteArray::fromHex("00A5FF") + Frame(), 64, CommandFrameParser::Done, 13},
        // The byte after a lone station byte is dropped, not tried as a station.
        {"station without A5", QByteArray::fromHex("0707") + Frame(), 64, CommandFrameParser::Done, 12},
        {"other station", Frame(8), 64, CommandFrameParser::WaitStation, 10},
        {"bad checksum refused at the next byte", badSum + QByteArray(1, '\0'), 64, CommandFrameParser::Refused, 11},
        {"bad checksum without a next byte", badSum, 64, CommandFrameParser::BadChecksum, 10},
        {"length below a frame", WithLength(4), 64, CommandFrameParser::Refused, 4},
        {"length beyond the buffer", WithLength(65), 64, CommandFrameParser::Refused, 4},
        {"frame exactly fills the buffer", Frame(), 10, CommandFrameParser::Done, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh zeroed buffer for each case. bufferSize may be smaller than its 64 bytes, as in
        // the last case, where a size of 10 just holds the frame.
        uint8_t buffer[64] = {};
        const Outcome outcome = Parse(c.stream, buffer, c.bufferSize);
        EXPECT_EQ(outcome.state, c.state);
        EXPECT_EQ(outcome.fed, c.fed);
        if (c.state == CommandFrameParser::Done) {
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(buffer), 10), Frame());
        }
    }
}
