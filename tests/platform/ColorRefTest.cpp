/*
 * Tests the COLORREF helpers, which hold red in the low byte, green in the next and blue in the
 * third. RGB and the Get?Value macros pack and unpack them, and ColorRef converts to and from
 * QColor.
 */
#include "platform/ColorRef.h"

#include <gtest/gtest.h>

TEST(ColorRef, RedSitsInTheLowByte) {
    struct Case {
        COLORREF value;
        uint8_t r, g, b;
    } cases[] = {
        {0x8000, 0, 128, 0},   {0xFFC000, 0, 192, 255}, {0xFF0000, 0, 0, 255},
        {0x0000FF, 255, 0, 0}, {136, 136, 0, 0},        {0xFFFFFF, 255, 255, 255},
    };
    for (const Case& c : cases) {
        // For 0xFFC000 the low byte 0x00 is red, 0xC0 (192) is green and 0xFF is blue.
        EXPECT_EQ(RGB(c.r, c.g, c.b), c.value);
        EXPECT_EQ(GetRValue(c.value), c.r);
        EXPECT_EQ(GetGValue(c.value), c.g);
        EXPECT_EQ(GetBValue(c.value), c.b);
        const QColor q = ColorRef::ToQColor(c.value);
        EXPECT_EQ(q, QColor(c.r, c.g, c.b)) << std::hex << c.value;
        EXPECT_EQ(ColorRef::FromQColor(q), c.value);
    }
}

TEST(ColorRef, QColorConversionIgnoresHighByteAndAlpha) {
    // The 0xFF top byte is dropped, so only green remains. FromQColor drops the alpha of 10, and
    // an HSV colour is converted to its RGB value first.
    EXPECT_EQ(ColorRef::ToQColor(0xFF00FF00u), QColor(0, 255, 0));
    EXPECT_EQ(ColorRef::FromQColor(QColor(1, 2, 3, 10)), RGB(1, 2, 3));
    EXPECT_EQ(ColorRef::FromQColor(QColor::fromHsv(0, 255, 255)), RGB(255, 0, 0));
}
