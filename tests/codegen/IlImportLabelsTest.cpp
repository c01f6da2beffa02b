/*
 * Checks the word-to-label maps used by the IL import: interrupt words become a label and an
 * optional parameter, and subroutine words are accepted or refused.
 */
#include "codegen/IlImportLabels.h"

#include <gtest/gtest.h>

namespace {

struct InterruptCase {
    const char* word;
    const char* label; // "" for no interrupt label
    int parameter;     // -1 for none
};

TEST(IlImportLabelsTest, InterruptLabels) {
    const InterruptCase cases[] = {
        {"I001", "I0", -1},  {"I000", "I1", -1},    {"I301", "I6", -1}, {"I500", "I11", -1}, {"I501", "I10", -1},
        {"I650", "I16", 50}, {"I7100", "I17", 100}, {"I8", "I18", 0},   {"I9", "I0", -1},    {"I23", "I1", -1},
        {"I", "", -1},       {"I0X", "", -1},       {"IRET", "", -1},   {"i001", "", -1},
    };
    // One counter is shared by every case; only I9 and I23 draw from it (taking I0 and I1), so it
    // ends at 2.
    int counter = 0;
    for (const InterruptCase& c : cases) {
        SCOPED_TRACE(c.word);
        const auto mapped = MapInterruptLabel(QLatin1String(c.word), counter);
        EXPECT_EQ(mapped ? mapped->Label : QString(), QLatin1String(c.label));
        // A -1 here stands both for an unmapped word and for a mapping without a parameter.
        EXPECT_EQ(mapped ? mapped->Parameter.value_or(-1) : -1, c.parameter);
    }
    EXPECT_EQ(counter, 2);
}

TEST(IlImportLabelsTest, SubroutineLabels) {
    for (const char* word : {"P", "P0", "P127", "P0099"})
        EXPECT_TRUE(IsSubroutineLabel(QLatin1String(word))) << word;
    for (const char* word : {"p0", "P1A", "PLS", "P-1", "SP0"})
        EXPECT_FALSE(IsSubroutineLabel(QLatin1String(word))) << word;
}

} // namespace
