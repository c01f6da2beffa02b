#include "platform/Crt32.h"

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>

namespace {
struct IntCase {
    const char* text;
    int base;
    int32_t value;
    qsizetype end;
};
} // namespace

TEST(Crt32, StrToLFollowsTheRunTimeRules) {
    const IntCase cases[] = {
        {"123", 10, 123, 3},          {"  -12x", 10, -12, 5},        {"x", 10, 0, 0},
        {"+7", 10, 7, 2},             {"99999999999", 10, INT32_MAX, 11}, {"-99999999999", 10, INT32_MIN, 12},
        {"2147483647", 10, INT32_MAX, 10}, {"-2147483648", 10, INT32_MIN, 11}, {"0x1F", 16, 31, 4},
        {"1f", 16, 31, 2},            {"0x", 16, 0, 1},              {"017", 0, 15, 3},
        {"0x10", 0, 16, 4},           {"18", 8, 1, 1},               {"", 10, 0, 0},
        {"-", 10, 0, 0},              {"\t\n 5", 10, 5, 4},
    };
    for (const IntCase& c : cases) {
        qsizetype end = -1;
        EXPECT_EQ(Crt32::StrToL(QString::fromLatin1(c.text), c.base, &end), c.value) << c.text;
        EXPECT_EQ(end, c.end) << c.text;
    }
}

TEST(Crt32, StrToULWrapsNegativesAndSaturates) {
    EXPECT_EQ(Crt32::StrToUL(u"-1"), 0xFFFFFFFFu);
    EXPECT_EQ(Crt32::StrToUL(u"4294967295"), 0xFFFFFFFFu);
    EXPECT_EQ(Crt32::StrToUL(u"4294967296"), 0xFFFFFFFFu);
    EXPECT_EQ(Crt32::StrToUL(u"FFFF", 16), 0xFFFFu);
}

TEST(Crt32, StrToDAcceptsOnlyFiniteDecimals) {
    struct Case {
        const char* text;
        double value;
        qsizetype end;
    } cases[] = {
        {"1.5", 1.5, 3},  {" -2.25e2x", -225.0, 8}, {"3e", 3.0, 1},  {".5", 0.5, 2},   {"5.", 5.0, 2},
        {"inf", 0.0, 0},  {"nan", 0.0, 0},          {"0x1p3", 0.0, 1}, {"", 0.0, 0},   {"+1e+2", 100.0, 5},
    };
    for (const Case& c : cases) {
        qsizetype end = -1;
        EXPECT_DOUBLE_EQ(Crt32::StrToD(QString::fromLatin1(c.text), &end), c.value) << c.text;
        EXPECT_EQ(end, c.end) << c.text;
    }
    EXPECT_TRUE(std::isinf(Crt32::StrToD(u"1e999")));
}

TEST(Crt32, IgnoresTheUserLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no German or French locale installed";
    EXPECT_DOUBLE_EQ(Crt32::StrToD(u"1.5"), 1.5);
    EXPECT_EQ(Crt32::Format("%.1f", 1.5), QStringLiteral("1.5"));
    std::setlocale(LC_ALL, saved.c_str());
}
