/*
 * Checks two text measurers with the same interface. TextMeasurerFixed gives every narrow
 * character the first constructor value, 6, every wide character twice that, and lines the second
 * value, 12. Its wrapping breaks at blanks, line breaks and between wide characters.
 * TextMeasurerFontMetrics measures real fonts and is checked against itself: one character,
 * repeated text, wrapping and separate fonts.
 */
#include "platform/TextMeasurerFixed.h"
#include "platform/TextMeasurerFontMetrics.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {
// A default font passed wherever the interface asks for one.
const QFont AnyFont;
} // namespace

TEST(TextMeasure, FixedMetricsCountWideCharactersTwice) {
    const TextMeasurerFixed m(6, 12);
    struct Case {
        const char* text;
        int width;
    } cases[] = {
        {"LD X0", 30}, {"未命名", 36}, {"a未", 18}, {"", 0}, {"\xF0\xA0\x80\x80", 12}, {"ＡＢ", 24}, {"a\nb", 18},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m.TextSize(AnyFont, QString::fromUtf8(c.text)), CSize(c.width, 12)) << c.text;
    EXPECT_EQ(m.LineHeight(AnyFont), 12);
    EXPECT_EQ(m.CharWidth(AnyFont, U'x'), 6);
    EXPECT_EQ(m.CharWidth(AnyFont, U'网'), 12);
}

TEST(TextMeasure, WrapsAtBlanksLineBreaksAndWideCharacters) {
    const TextMeasurerFixed m(6, 12);
    struct Case {
        const char* text;
        int width;
        CSize size;
    } cases[] = {
        {"ab cde f", 100, {48, 12}},        {"ab cde f", 36, {36, 24}}, // a line exactly as wide as the room fits
        {"ab cde f", 1, {18, 36}},                                      // one word a line: the widest word
        {"网络注释", 1, {12, 48}},                                      // wide characters break between each other
        {"abc未命名", 24, {24, 36}},                                    // "abc" / "未命" / "名"
        {"ab   ", 100, {12, 12}},                                       // trailing blanks do not count
        {"  lead", 100, {36, 12}},                                      // leading blanks do
        {"aa   bb", 12, {12, 24}},                                      // blanks at a break vanish
        {"a\r\nbb\ncc c\r", 100, {24, 48}}, {"", 10, {0, 12}},          {"averyveryverylongword x", 30, {126, 24}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m.WrappedTextSize(AnyFont, QString::fromUtf8(c.text), c.width), c.size)
            << c.text << " in " << c.width;
}

TEST(TextMeasure, FontMetricsAgreeWithThemselves) {
    QImage image(10, 10, QImage::Format_RGB32);
    // Measures for the image as paint device.
    const TextMeasurerFontMetrics m(&image);
    QFont font;
    font.setPixelSize(14);
    const int lineHeight = m.LineHeight(font);
    ASSERT_GT(lineHeight, 0);
    // One line's height must equal LineHeight.
    const CSize one = m.TextSize(font, "M");
    EXPECT_EQ(one.cy, lineHeight);
    EXPECT_EQ(m.CharWidth(font, U'M'), one.cx);
    EXPECT_GT(m.TextSize(font, "MMMM").cx, one.cx);
    EXPECT_GT(m.CharWidth(font, U'未'), 0);

    const QString text = "alpha betagamma delta";
    int widestWord = 0;
    for (const QString& word : text.split(' '))
        widestWord = std::max(widestWord, m.TextSize(font, word).cx);
    // At a width of one pixel each word takes its own line: "alpha", "betagamma" and "delta" give
    // three lines as wide as the widest word.
    EXPECT_EQ(m.WrappedTextSize(font, text, 1), CSize(widestWord, 3 * lineHeight));
    // With room for everything, wrapping gives the unwrapped size.
    EXPECT_EQ(m.WrappedTextSize(font, text, 100000), m.TextSize(font, text));
}

TEST(TextMeasure, FontMetricsKeepTheWidthsOfEachFontApart) {
    // Built without a paint device.
    const TextMeasurerFontMetrics m;
    QFont small;
    small.setPixelSize(12);
    QFont large = small;
    large.setPixelSize(36);
    const CSize first = m.TextSize(small, "MOV D0 D1");
    const CSize larger = m.TextSize(large, "MOV D0 D1");
    EXPECT_GT(larger.cx, first.cx);
    EXPECT_GT(larger.cy, first.cy);
    // Measuring the small font again after the large one gives the first result, so the widths
    // kept for one font do not leak into another.
    EXPECT_EQ(m.TextSize(small, "MOV D0 D1"), first);
    EXPECT_EQ(m.LineHeight(large), larger.cy);
}
