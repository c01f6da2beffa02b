#include "comm/FrameChecks.h"
#include "comm/ModbusRtuFrame.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<uint8_t> WithCrc(std::vector<uint8_t> bytes) {
    bytes.resize(bytes.size() + 2);
    ModbusRtuFrame::AppendCrc(bytes.data(), static_cast<int>(bytes.size()) - 2);
    return bytes;
}

// A reply read byte by byte ends only at the length its function gives, even where an earlier tail matches.
TEST(ModbusReplyCompleteTest, EndsAtTheLengthOfTheFunction) {
    const struct {
        std::vector<uint8_t> reply;
        const char* name;
    } cases[] = {
        // The bytes 00 51 after 07 01 01 are the CRC of those three: the old check ended the reply there.
        {WithCrc({0x07, 0x01, 0x01, 0x00}), "coil read holding 0"},
        {WithCrc({0x07, 0x03, 0x04, 0x12, 0x34, 0x56, 0x78}), "two registers"},
        {WithCrc({0x07, 0x06, 0x00, 0x07, 0xFF, 0xFD}), "register write"},
        {WithCrc({0x07, 0x83, 0x02}), "exception"},
    };
    for (const auto& c : cases) {
        const int whole = static_cast<int>(c.reply.size());
        for (int count = 0; count < whole; ++count)
            EXPECT_FALSE(ModbusReplyComplete(c.reply.data(), count)) << c.name << " at " << count;
        EXPECT_TRUE(ModbusReplyComplete(c.reply.data(), whole)) << c.name;
    }
}

} // namespace
