/*
 * Checks FormatValue and ValueToFloat against one table of cases. Each case stores a 32-bit value
 * as four bytes, low byte first, with a width in bits and a format number. It also gives the text
 * and the float expected. Both tests walk the same table, so every case pins down both functions.
 */
#include "project/ValueFormat.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>

namespace {

// Low byte first: 0x12340FA0 gives A0 0F 34 12.
std::array<uint8_t, 4> Bytes(uint32_t value) {
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 24)};
}

struct Case {
    uint32_t raw;
    int32_t width;
    int32_t format;
    const char* text;
    float number;
};

const Case kCases[] = {
    // All 32 bits set.
    {0xFFFFFFFF, 32, 1, "-1", -1.0f},
    {0xFFFFFFFF, 32, 2, "4294967295", 4294967295.0f},
    {0xFFFFFFFF, 32, 4, "", 4294967295.0f},
    {0xFFFFFFFF, 32, 5, "11111111111111111111111111111111", 4294967295.0f},
    {0xFFFFFFFF, 32, 6, "0xFFFFFFFF", 4294967295.0f},
    // Bytes and words read at their width only.
    {0xFFFFFF80, 8, 1, "-128", -128.0f},
    {0xFFFFFF80, 8, 2, "128", 128.0f},
    {0x00000005, 8, 5, "00000101", 5.0f},
    {0x000000AB, 8, 6, "0xAB", 171.0f},
    {0x12348001, 16, 1, "-32767", -32767.0f},
    {0x12348001, 16, 2, "32769", 32769.0f},
    {0x00000003, 16, 5, "0000000000000011", 3.0f},
    {0x12340FA0, 16, 6, "0xFA0", 4000.0f},
    {0x12340FA0, 16, 4, "", 4000.0f},
    // Floats.
    {0x3FC00000, 32, 3, "1.5000", 1.5f},
    {0xC0490FDB, 32, 3, "-3.1416", -3.14159274f},
    {0x3FC00000, 16, 3, "????", 0.0f},
    {0x3FC00000, 8, 3, "????", 0.0f},
    {0x3FC00000, 24, 3, "????", 0.0f},
    // Bits: bit 0 of the first byte.
    {0x01, 1, 1, "ON", 1.0f},
    {0xFE, 1, 2, "OFF", 0.0f},
    {0x03, 1, 3, "ON", 1.0f},
    {0x01, 1, 5, "ON", 1.0f},
    {0x01, 1, 6, "ON", 1.0f},
    {0x01, 1, 4, "", 1.0f},
    // Other widths and formats.
    {0x01, 24, 1, "", 0.0f},
    {0x01, 0, 2, "", 0.0f},
    {0x01, 32, 7, "", 0.0f},
    {0x01, 1, 0, "", 0.0f},
};

TEST(ValueFormatTest, FormatsByWidthAndFormat) {
    for (const Case& c : kCases) {
        const auto raw = Bytes(c.raw);
        // The raw value is printed in hex to name the failing case.
        EXPECT_EQ(FormatValue(raw.data(), c.width, c.format), QString::fromLatin1(c.text))
            << std::hex << c.raw << std::dec << " width " << c.width << " format " << c.format;
    }
}

TEST(ValueFormatTest, TurnsValuesIntoFloats) {
    for (const Case& c : kCases) {
        const auto raw = Bytes(c.raw);
        // EXPECT_FLOAT_EQ allows a few units of rounding, so -3.14159274f matches the float that
        // 0xC0490FDB holds.
        EXPECT_FLOAT_EQ(ValueToFloat(c.width, c.format, raw.data()), c.number)
            << std::hex << c.raw << std::dec << " width " << c.width << " format " << c.format;
    }
}

} // namespace
