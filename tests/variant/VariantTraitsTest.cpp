/*
 * Checks each named VariantTraits value against a table of expected fields, one row per build. A
 * single loop compares the fields of every row, and SCOPED_TRACE tags any failure with the row's
 * name. The expected command lists all come from one full list. Builds without the language ids
 * get that list with 33085 and 33086 removed. RetentionLimit is the same for every build, so it is
 * checked outside the table.
 */
#include "tests/resources/QStringPrinter.h"
#include "variant/VariantTraits.h"

#include <gtest/gtest.h>

namespace {

// Holds 29 ids, with 33085 and 33086 between 32924 and 33074. EXPECT_EQ on vectors compares order
// as well as contents, so their position must match the order VariantTraits.cpp builds.
const std::vector<int> kBasicCommandsWithLanguages{
    32771, 57601, 57607, 57665, 57635, 57637, 57642, 57643, 57644, 32851, 32913, 59650, 59649, 57664, 59392,
    32770, 57651, 32826, 32827, 32828, 32831, 32830, 32829, 32923, 32924, 33085, 33086, 33074, 33075};

// Takes the list by value and returns the edited copy, leaving the shared list untouched. erase_if
// keeps the order of the remaining ids: 29 minus 2 gives 27, ending 32924, 33074, 33075.
std::vector<int> WithoutLanguageCommands(std::vector<int> commands) {
    std::erase_if(commands, [](int id) { return id == 33085 || id == 33086; });
    return commands;
}

} // namespace

// The values of each build. The upload's extension, the refused device ids, the browse filter, the parameter
// grid's header and the monitor around a download or a build are tested on the paths that use them, in programs
// built as each build (the revision, hex-package and transfer tests).
TEST(VariantTraits, ValuesOfEachBuild) {
    const std::vector<int32_t> plc1301To1305{1301, 1302, 1303, 1304, 1305};
    const QString szd = QStringLiteral("szd");
    const QString hex = QStringLiteral("hex");
    const struct {
        const char* name;
        VariantTraits traits;
        uint32_t ethernetWaitUnitMs;
        uint32_t resetSlavesPauseMs;
        std::vector<int> basicCommands;
        int retentionFixedBytes;
        std::vector<std::pair<int32_t, int>> retentionModelLimits;
        std::vector<int32_t> dualWorkModeModels;
        std::vector<int32_t> modelsWithoutIoLayout;
        std::vector<int32_t> moduleTypesWithoutLayout;
        QString packageCopyExtension;
        QString packageExtension;
    } cases[] = {
        {"current", VariantTraits::Current(), 5000, 1000, WithoutLanguageCommands(kBasicCommandsWithLanguages), 28,
         {{1038, 1988}, {1052, 1988}}, plc1301To1305, {}, {}, QString(), szd},
        {"2019-08", VariantTraits::Revision201908(), 500, 0, kBasicCommandsWithLanguages, 8, {{1038, 1990}},
         plc1301To1305, {1056}, {}, QString(), szd},
        {"2019-06", VariantTraits::Revision201906(), 500, 0, kBasicCommandsWithLanguages, 8, {{1038, 1990}}, {1301},
         {1056}, {1413, 1415}, hex, szd},
        {"hex", VariantTraits::Hex(), 5000, 1000, WithoutLanguageCommands(kBasicCommandsWithLanguages), 28,
         {{1038, 1988}, {1052, 1988}}, plc1301To1305, {}, {}, QString(), hex},
        {"mirdell", VariantTraits::Mirdell(), 500, 0, WithoutLanguageCommands(kBasicCommandsWithLanguages), 28,
         {{1038, 1988}, {1052, 1988}}, plc1301To1305, {}, {}, QString(), szd},
    };
    // Without the trace, a failure in the loop would not say which build's row it came from.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VariantTraits& t = c.traits;
        EXPECT_EQ(t.EthernetWaitUnitMs, c.ethernetWaitUnitMs);
        EXPECT_EQ(t.ResetSlavesPauseMs, c.resetSlavesPauseMs);
        EXPECT_EQ(t.BasicCommands, c.basicCommands);
        EXPECT_EQ(t.RetentionFixedBytes, c.retentionFixedBytes);
        // Every build inherits 2000 from Current() and none overrides it, so this needs no column.
        EXPECT_EQ(t.RetentionLimit, 2000);
        EXPECT_EQ(t.RetentionModelLimits, c.retentionModelLimits);
        EXPECT_EQ(t.DualWorkModeModels, c.dualWorkModeModels);
        EXPECT_EQ(t.ModelsWithoutIoLayout, c.modelsWithoutIoLayout);
        EXPECT_EQ(t.ModuleTypesWithoutLayout, c.moduleTypesWithoutLayout);
        EXPECT_EQ(t.PackageCopyExtension, c.packageCopyExtension);
        EXPECT_EQ(t.PackageExtension, c.packageExtension);
    }
    // Checks the count directly, apart from the table: 29 ids minus the two language ids leaves
    // 27.
    EXPECT_EQ(VariantTraits::Current().BasicCommands.size(), 27u);
}
