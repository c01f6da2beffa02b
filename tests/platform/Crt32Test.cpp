/*
 * Tests Crt32's C-runtime-style number handling on QString. StrToL and StrToUL return the value
 * and the index just past what they consumed, the way strtol does. StrToD parses only finite
 * decimals, IsWholeInteger needs digits up to the end, and Format prints like printf. The last two
 * tests run the same formatting checks twice, once as they are and once after switching the C
 * library and Qt to German. The output must come out the same both times, so it does not depend on
 * the user locale.
 */
#include "platform/Crt32.h"

#include <QLocale>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {
struct IntCase {
    const char* text;
    int base;
    int32_t value;
    // The index just past the last consumed character, 0 when nothing was parsed.
    qsizetype end;
};
} // namespace

TEST(Crt32, StrToLFollowsTheRunTimeRules) {
    // "  -12x" ends at 5: two spaces, the sign and two digits. "0x" in base 16 consumes only the
    // 0. "18" in base 8 stops at the 8 with value 1. Overflow saturates to INT32_MAX or INT32_MIN
    // but still consumes every digit.
    const IntCase cases[] = {
        {"123", 10, 123, 3},
        {"  -12x", 10, -12, 5},
        {"x", 10, 0, 0},
        {"+7", 10, 7, 2},
        {"99999999999", 10, INT32_MAX, 11},
        {"-99999999999", 10, INT32_MIN, 12},
        {"2147483647", 10, INT32_MAX, 10},
        {"-2147483648", 10, INT32_MIN, 11},
        {"0x1F", 16, 31, 4},
        {"1f", 16, 31, 2},
        {"0x", 16, 0, 1},
        {"017", 0, 15, 3},
        {"0x10", 0, 16, 4},
        {"18", 8, 1, 1},
        {"", 10, 0, 0},
        {"-", 10, 0, 0},
        {"\t\n 5", 10, 5, 4},
    };
    for (const IntCase& c : cases) {
        // end starts at -1 so a call that never writes it fails the check.
        qsizetype end = -1;
        EXPECT_EQ(Crt32::StrToL(QString::fromLatin1(c.text), c.base, &end), c.value) << c.text;
        EXPECT_EQ(end, c.end) << c.text;
    }
}

TEST(Crt32, StrToULWrapsNegativesAndSaturates) {
    // A negative text wraps modulo 2^32, while a value past the top saturates to 0xFFFFFFFF.
    EXPECT_EQ(Crt32::StrToUL(u"-1"), 0xFFFFFFFFu);
    EXPECT_EQ(Crt32::StrToUL(u"4294967295"), 0xFFFFFFFFu);
    EXPECT_EQ(Crt32::StrToUL(u"4294967296"), 0xFFFFFFFFu);
    EXPECT_EQ(Crt32::StrToUL(u"FFFF", 16), 0xFFFFu);
}

TEST(Crt32, StrToDAcceptsOnlyFiniteDecimals) {
    // "3e" stops after the 3 because the exponent has no digits. inf, nan and the hex float are
    // refused: "0x1p3" reads only the leading 0.
    struct Case {
        const char* text;
        double value;
        qsizetype end;
    } cases[] = {
        {"1.5", 1.5, 3}, {" -2.25e2x", -225.0, 8}, {"3e", 3.0, 1},    {".5", 0.5, 2}, {"5.", 5.0, 2},
        {"inf", 0.0, 0}, {"nan", 0.0, 0},          {"0x1p3", 0.0, 1}, {"", 0.0, 0},   {"+1e+2", 100.0, 5},
    };
    for (const Case& c : cases) {
        qsizetype end = -1;
        EXPECT_DOUBLE_EQ(Crt32::StrToD(QString::fromLatin1(c.text), &end), c.value) << c.text;
        EXPECT_EQ(end, c.end) << c.text;
    }
    EXPECT_TRUE(std::isinf(Crt32::StrToD(u"1e999")));
}

TEST(Crt32, StrToDOutOfRangeGoesToInfinityOrZeroByMagnitude) {
    using namespace Qt::StringLiterals;
    // 400 zeros carry values far outside double range. "1" followed by the zeros is 1e400, so it
    // becomes infinity. 0.(400 zeros)1 is 1e-401, which becomes zero with its sign kept. Adding
    // e400 brings it back to 0.1, so the digits and the exponent are combined before the range is
    // judged.
    const QString zeros(400, u'0');
    const struct {
        QString text;
        double value;
    } cases[] = {
        {u"1e999"_s, HUGE_VAL},
        {u"-1e999"_s, -HUGE_VAL},
        {u"1"_s + zeros, HUGE_VAL},
        {u"1e-999"_s, 0.0},
        {u"0."_s + zeros + u"1"_s, 0.0},
        {u"-0."_s + zeros + u"1"_s, -0.0},
        {u"0."_s + zeros + u"1e400"_s, 0.1},
    };
    for (const auto& c : cases) {
        const double value = Crt32::StrToD(c.text);
        EXPECT_DOUBLE_EQ(value, c.value) << c.text.left(12).toStdString();
        // EXPECT_DOUBLE_EQ treats -0.0 and 0.0 as equal, so signbit checks the sign separately.
        EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text.left(12).toStdString();
    }
}

TEST(Crt32, IsWholeIntegerNeedsDigitsToTheEnd) {
    struct Case {
        const char* text;
        int base;
        bool whole;
    } cases[] = {
        {"12", 10, true},   {"  -12", 10, true}, {"12 ", 10, false}, {"", 10, false},           {"-", 10, false},
        {"1.5", 10, false}, {"0x1F", 16, true},  {"1F", 10, false},  {"99999999999", 10, true},
    };
    // Leading spaces and a sign are accepted, but a trailing space is not. An out-of-range value
    // still counts as whole, and "1F" fails in base 10.
    for (const Case& c : cases)
        EXPECT_EQ(Crt32::IsWholeInteger(QString::fromLatin1(c.text), c.base), c.whole) << c.text;
}

namespace {

// Formats in the C locale's way whatever the locale is.
void ExpectCLocaleFormatting() {
    EXPECT_EQ(Crt32::Format("%d", int32_t{-1234567}), QStringLiteral("-1234567"));
    EXPECT_EQ(Crt32::Format("%5d", int32_t{42}), QStringLiteral("   42"));
    EXPECT_EQ(Crt32::Format("%X", uint32_t{0xBEEF}), QStringLiteral("BEEF"));
    EXPECT_EQ(Crt32::Format("%x", uint32_t{0x8000}), QStringLiteral("8000"));
    EXPECT_EQ(Crt32::Format("%u", uint32_t{4294967295u}), QStringLiteral("4294967295"));
    EXPECT_EQ(Crt32::Format("%.1f", 1.5), QStringLiteral("1.5"));
    EXPECT_EQ(Crt32::Format("%.2f", 1234567.126), QStringLiteral("1234567.13"));
    EXPECT_EQ(Crt32::Format("%f", -0.5), QStringLiteral("-0.500000"));
    EXPECT_EQ(Crt32::Format("%g", 0.0001), QStringLiteral("0.0001"));
    EXPECT_EQ(Crt32::Format("%g", 1234567.0), QStringLiteral("1.23457e+06"));
    EXPECT_DOUBLE_EQ(Crt32::StrToD(u"1.5"), 1.5);
    // StrToD stops at the comma, so "1,5" gives 1 in any locale.
    EXPECT_DOUBLE_EQ(Crt32::StrToD(u"1,5"), 1.0);
}

// Switches the C library and Qt to German number rules (decimal comma) and back.
class GermanLocaleScope {
public:
    // The previous locale name is copied into a std::string because the string setlocale returns
    // may be overwritten by the next setlocale call.
    GermanLocaleScope() : m_previous(std::setlocale(LC_ALL, nullptr)), m_previousQt(QLocale()) {
        // Stays false when the system has no de_DE.UTF-8 locale.
        m_active = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~GermanLocaleScope() {
        std::setlocale(LC_ALL, m_previous.c_str());
        QLocale::setDefault(m_previousQt);
    }
    GermanLocaleScope(const GermanLocaleScope&) = delete;
    GermanLocaleScope& operator=(const GermanLocaleScope&) = delete;
    bool Active() const { return m_active; }

private:
    std::string m_previous;
    QLocale m_previousQt;
    bool m_active = false;
};

} // namespace

TEST(Crt32, FormatsInTheCLocale) {
    ExpectCLocaleFormatting();
}

TEST(Crt32, IgnoresTheUserLocale) {
    GermanLocaleScope german;
    // A missing locale fails the test rather than skipping it.
    ASSERT_TRUE(german.Active()) << "the de_DE.UTF-8 locale is missing: run scripts/setup (locales-all)";
    char buffer[16];
    // Shows that the C library itself now writes a comma, so the checks that follow prove Crt32
    // does not depend on it.
    std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
    ASSERT_STREQ(buffer, "1,5") << "the C library now writes a decimal comma";
    ExpectCLocaleFormatting();
}
