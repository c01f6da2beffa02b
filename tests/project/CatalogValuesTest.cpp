/*
 * Table-driven checks of the catalog value parsers: comma-separated id lists, trimmed whole
 * numbers, exact-case text-to-code maps, a direction map that falls back to a passed value, and a
 * strict true test.
 */
#include "project/CatalogValues.h"

#include <gtest/gtest.h>

namespace {

struct IdListCase {
    const char16_t* text;
    QList<int32_t> ids;
};

TEST(CatalogValuesTest, IdListsStopAtTheFirstBadEntry) {
    // Per the table, an empty entry inside or at the end of the list is skipped, while a blank or
    // leading one gives 0. A bad entry ends the list with what came before it, and a number too
    // large gives 2147483647.
    const IdListCase cases[] = {{u"", {}},
                                {u"7", {7}},
                                {u" 7 ", {7}},
                                {u"1, 2,5", {1, 2, 5}},
                                {u"1,,2", {1, 2}},
                                {u"1,x,2", {1}},
                                {u"3,", {3}},
                                {u"x,1", {}},
                                {u"1,2x", {1}},
                                {u",5", {0, 5}},
                                {u"1, ,2", {1, 0, 2}},
                                {u"-1,+2", {-1, 2}},
                                {u"0,1, 2", {0, 1, 2}},
                                {u"1 2,3", {}},
                                {u"99999999999", {2147483647}}};
    for (const IdListCase& c : cases)
        EXPECT_EQ(ParseIdList(QStringView(c.text)), c.ids) << QString::fromUtf16(c.text).toStdString();
}

TEST(CatalogValuesTest, WholeNumberIsTrimmedAndStrict) {
    EXPECT_EQ(WholeNumberOf(u" 12 "), 12);
    // Empty text reads as 0, but a trailing letter or a decimal point gives nullopt.
    EXPECT_EQ(WholeNumberOf(u""), 0);
    EXPECT_EQ(WholeNumberOf(u"-4"), -4);
    EXPECT_EQ(WholeNumberOf(u"1x"), std::nullopt);
    EXPECT_EQ(WholeNumberOf(u"1.0"), std::nullopt);
}

TEST(CatalogValuesTest, ValueTextsMapExactlyAndWithCase) {
    struct Case {
        int32_t (*map)(QStringView);
        const char16_t* text;
        int32_t value;
    };
    // Only an exact, case-sensitive text matches. Anything else gets the map's default: 0 for wire
    // types, 16 for widths ("dword", "BITS") and 1 for data types ("HEX", "Float").
    const Case cases[] = {
        {WireTypeOfText, u"Contact", 1},  {WireTypeOfText, u"Box", 2},    {WireTypeOfText, u"Coil", 3},
        {WireTypeOfText, u"coil", 0},     {WireTypeOfText, u"", 0},       {DataWidthOfText, u"BIT", 1},
        {DataWidthOfText, u"BYTE", 8},    {DataWidthOfText, u"WORD", 16}, {DataWidthOfText, u"DWORD", 32},
        {DataWidthOfText, u"dword", 16},  {DataWidthOfText, u"BITS", 16}, {DataTypeOfText, u"signed", 1},
        {DataTypeOfText, u"unsigned", 2}, {DataTypeOfText, u"float", 3},  {DataTypeOfText, u"bcd", 4},
        {DataTypeOfText, u"bin", 5},      {DataTypeOfText, u"hex", 6},    {DataTypeOfText, u"HEX", 1},
        {DataTypeOfText, u"Float", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(c.map(QStringView(c.text)), c.value) << QString::fromUtf16(c.text).toStdString();
}

TEST(CatalogValuesTest, DirectionKeepsTheCurrentValueForOtherTexts) {
    // An unmatched text returns the passed current value: "SD" keeps 0 and "s" keeps 3.
    EXPECT_EQ(DirectionOfText(u"S", 0), 1);
    EXPECT_EQ(DirectionOfText(u"D", 0), 2);
    EXPECT_EQ(DirectionOfText(u"SD", 0), 0);
    EXPECT_EQ(DirectionOfText(u"s", 3), 3);
}

TEST(CatalogValuesTest, OnlyLowerCaseTrueIsTrue) {
    EXPECT_TRUE(IsTrueText(u"true"));
    EXPECT_FALSE(IsTrueText(u"True"));
    EXPECT_FALSE(IsTrueText(u"yes"));
    EXPECT_FALSE(IsTrueText(u" true"));
}

} // namespace
