/*
 * Checks AllocateModuleAddresses, which places an expansion module's digital points after the base
 * unit and the modules before it, and counts analog channel numbers the same way. Digital blocks
 * are rounded up to multiples of eight and the range text is octal. Counts are summed in 64 bits
 * so that huge catalog values cannot overflow.
 */
#include "config/model/ModuleAddressAllocation.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

TEST(ModuleAddressAllocation, ModulesStartOnMultiplesOfEight) {
    struct Case {
        const char* name;
        IoCounts base;
        std::vector<IoCounts> modules;
        std::size_t position;
        const char* inputs;
        const char* outputs;
        int64_t firstAnalogInput;
        int64_t firstAnalogOutput;
    };
    // Base 14 inputs round up to 16, octal 20, so module 0's eight inputs are X20-X27. Module 1
    // starts at 16+8=24, octal 30, and its four inputs give X30-X33. Analog numbers are plain sums
    // with no rounding.
    const Case cases[] = {
        {"first module after base 14", {14, 10, 0, 0}, {{8, 8, 0, 0}, {4, 4, 0, 0}}, 0, "X20-X27", "Y20-Y27", 0, 0},
        {"second module after base 14", {14, 10, 0, 0}, {{8, 8, 0, 0}, {4, 4, 0, 0}}, 1, "X30-X33", "Y30-Y33", 0, 0},
        {"a module without inputs takes no space",
         {16, 16, 0, 0},
         {{0, 0, 0, 0}, {8, 8, 0, 0}},
         1,
         "X20-X27",
         "Y20-Y27",
         0,
         0},
        {"odd counts are rounded up", {8, 6, 0, 0}, {{3, 5, 0, 0}, {2, 2, 0, 0}}, 1, "X20-X21", "Y20-Y21", 0, 0},
        {"analog numbers add up", {16, 16, 4, 2}, {{0, 0, 4, 2}, {0, 0, 2, 1}}, 1, "X20-X17", "Y20-Y17", 8, 4},
        {"position past the list counts every module", {0, 0, 0, 0}, {{8, 8, 1, 1}}, 5, "X10-X17", "Y10-Y17", 1, 1},
    };
    for (const Case& c : cases) {
        const ModuleAddresses a = AllocateModuleAddresses(c.modules, c.position, c.base);
        // A position past the list has no module of its own, so the case uses eight inputs and
        // eight outputs for the printed range.
        const IoCounts& own = c.position < c.modules.size() ? c.modules[c.position] : IoCounts{8, 8, 0, 0};
        EXPECT_EQ(a.InputRangeText(own.INPUT), QString::fromLatin1(c.inputs)) << c.name;
        EXPECT_EQ(a.OutputRangeText(own.OUTPUT), QString::fromLatin1(c.outputs)) << c.name;
        EXPECT_EQ(a.firstAnalogInput, c.firstAnalogInput) << c.name;
        EXPECT_EQ(a.firstAnalogOutput, c.firstAnalogOutput) << c.name;
    }
    // Names add the channel index to the first number. Base 4 plus module 4 analog inputs give
    // AI8, and 1 base output plus index 1 gives AQ2.
    const ModuleAddresses analog = AllocateModuleAddresses(std::vector<IoCounts>{{0, 0, 4, 0}}, 1, {0, 0, 4, 1});
    EXPECT_EQ(analog.AnalogInputName(0), "AI8");
    EXPECT_EQ(analog.AnalogOutputName(1), "AQ2");
}

// Nine sets of INT_MAX counts sum far beyond 32 bits. The first input must still exceed eight of
// them and sit on a multiple of eight.
TEST(ModuleAddressAllocation, HugeCatalogCountsDoNotOverflow) {
    const int big = std::numeric_limits<int>::max();
    const std::vector<IoCounts> modules(8, IoCounts{big, big, big, big});
    const ModuleAddresses a = AllocateModuleAddresses(modules, 8, {big, big, big, big});
    EXPECT_GT(a.firstInput, int64_t{8} * big);
    EXPECT_EQ(a.firstInput % 8, 0);
    EXPECT_EQ(a.firstAnalogInput, int64_t{9} * big);
}
