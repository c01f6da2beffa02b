/*
 * Checks that FormatNumbers fills %d conversions, with width and zero padding, from the numbers in
 * order, and turns %% into a single %.
 */
#include "project/FormatNumbers.h"

#include <gtest/gtest.h>

TEST(FormatNumbers, FillsDecimalConversionsInOrder) {
    // Padding sets a minimum width and never cuts: %02d leaves 255 at three digits, and %5d pads
    // 42 to five characters.
    const struct {
        QString format;
        QList<int> numbers;
        QString expected;
    } cases[] = {
        {QStringLiteral("%d年%d月%d日    %02d：%02d：%02d"),
         {2026, 3, 4, 5, 6, 7},
         QStringLiteral("2026年3月4日    05：06：07")},
        {QStringLiteral("%d年%d月%d日    %02d：%02d：%02d"),
         {0, 0, 0, 255, 255, 255},
         QStringLiteral("0年0月0日    255：255：255")},
        {QStringLiteral("100%% of %5d"), {42}, QStringLiteral("100% of    42")},
        // Conversions it was not given numbers or a meaning for stay as they are.
        {QStringLiteral("%d %s %d %d"), {1, 2}, QStringLiteral("1 %s 2 %d")},
        {QStringLiteral("no numbers"), {}, QStringLiteral("no numbers")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumbers(c.format, c.numbers), c.expected) << c.format.toStdString();
}
