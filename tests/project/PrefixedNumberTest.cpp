/*
 * Checks that PrefixedNumber writes the prefix and then the number as C's formatting would. Base
 * 10 is signed, while bases 8 and 16 print the unsigned 32-bit value, so -1 gives 37777777777 and
 * FFFFFFFF. The upper flag chooses the hex letter case.
 */
#include "project/PrefixedNumber.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(PrefixedNumberTest, PrintsAsTheCRunTimeFormatsDo) {
    struct Case {
        const char16_t* prefix;
        int32_t number;
        int base;
        bool upper;
        const char16_t* text;
    };
    const Case cases[] = {
        {u"M", 0, 10, false, u"M0"},        {u"M", 10, 10, false, u"M10"},
        {u"K", -5, 10, false, u"K-5"},      {u"K", std::numeric_limits<int32_t>::min(), 10, false, u"K-2147483648"},
        {u"X", 15, 8, false, u"X17"},       {u"X", -1, 8, false, u"X37777777777"},
        {u"W", 255, 16, false, u"Wff"},     {u"H", 255, 16, true, u"HFF"},
        {u"H", -1, 16, true, u"HFFFFFFFF"}, {u"", 7, 10, false, u"7"},
        {u"Ω", 3, 10, false, u"Ω3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrefixedNumber(c.prefix, c.number, c.base, c.upper), QString::fromUtf16(c.text))
            << c.number << " base " << c.base;
    }
}

} // namespace
