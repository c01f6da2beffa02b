/*
 * Checks the catalog as a whole through the shared data of CatalogData. It tests that every file
 * parses and that model records are complete and distinct. It tests that the firmware images and
 * user templates the models name exist, and that models differ enough to exercise model changes.
 * It also tests that the system symbol tables name addresses in normal form. Each test walks
 * Models() under SCOPED_TRACE with the model name, so a failure says which model it concerns.
 */
#include "tests/catalog/CatalogData.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

using namespace catalogtest;

namespace {

// Rejects path separators, a drive colon and the dot names, so the name joined onto a model folder
// refers to a file directly inside it.
bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name.find_first_of("/\\:") == std::string_view::npos && name != "." && name != "..";
}

// Firmware images are read past their 16-byte head.
void ExpectFirmware(const Model& model, std::string_view file) {
    const std::string path = model.folder + "/plcsys/" + std::string(file);
    EXPECT_TRUE(IsPlainFileName(file)) << file;
    // An ASSERT in a helper only returns from the helper, so a missing file skips the size check
    // while the calling test carries on.
    ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path;
    // More than 16 bytes means at least one byte past the head.
    EXPECT_GT(std::filesystem::file_size(path), 16u) << path;
}

} // namespace

TEST(DeviceCatalog, EveryShippedFileIsWellFormed) {
    // Each load failure becomes its own failure line. The model count then shows how many records
    // devicetype.xml yielded.
    for (const std::string& failure : LoadFailures())
        ADD_FAILURE() << failure;
    EXPECT_EQ(Models().size(), 4u);
}

TEST(DeviceCatalog, ModelsHaveUniqueIdsAndCompleteRecords) {
    std::set<int> ids;
    std::set<std::string> paths;
    for (const Model& model : Models()) {
        SCOPED_TRACE(model.name);
        const pugi::xml_node type = model.deviceType;
        // insert(...).second is false on a repeat, which turns a duplicate ID or folder into a
        // failure.
        EXPECT_TRUE(ids.insert(model.id).second) << model.id;
        EXPECT_TRUE(paths.insert(type.attribute("Path").value()).second);
        EXPECT_TRUE(IsPlainFileName(type.attribute("Path").value()));
        EXPECT_TRUE(IsPlainFileName(type.attribute("HardwareConfig").value()));
        EXPECT_FALSE(model.name.empty());
        EXPECT_FALSE(std::string_view(type.attribute("Description").value()).empty());
        const std::string compiler = type.attribute("Complier").value();
        EXPECT_TRUE(compiler == "arm_gcc" || compiler == "linux_gcc") << compiler;
        // value_or(0) makes an absent or non-numeric MaxPackLen fail, as well as a zero one.
        EXPECT_GT(NumberAttr(type, "MaxPackLen").value_or(0), 0);
        EXPECT_TRUE(NumberAttr(type, "UpdateType").has_value());
        if (type.attribute("RestartTime")) {
            EXPECT_GT(NumberAttr(type, "RestartTime").value_or(0), 0);
        }
    }
}

TEST(DeviceCatalog, ModelsCoverBothCompilersAndTheOptionalAttributes) {
    // Each check needs at least one model to take a branch. The catalog must therefore keep both
    // compilers in use, along with a second system file, an absent RestartTime and a description
    // containing "$enter$".
    auto some = [](auto predicate) { return std::ranges::any_of(Models(), predicate); };
    auto attr = [](const Model& m, const char* name) { return std::string_view(m.deviceType.attribute(name).value()); };
    EXPECT_TRUE(some([&](const Model& m) { return attr(m, "Complier") == "arm_gcc"; }));
    EXPECT_TRUE(some([&](const Model& m) { return attr(m, "Complier") == "linux_gcc"; }));
    EXPECT_TRUE(some([&](const Model& m) { return !attr(m, "SysFile_2").empty(); }));
    // xml_attribute::empty is true for an attribute that is not there.
    EXPECT_TRUE(some([&](const Model& m) { return m.deviceType.attribute("RestartTime").empty(); }));
    EXPECT_TRUE(some([&](const Model& m) { return attr(m, "Description").find("$enter$") != std::string_view::npos; }));
}

TEST(DeviceCatalog, FirmwareImagesOfModelsAndModulesExist) {
    for (const Model& model : Models()) {
        SCOPED_TRACE(model.name);
        ExpectFirmware(model, model.deviceType.attribute("SysFile").value());
        if (!model.deviceType.attribute("SysFile_2").empty())
            ExpectFirmware(model, model.deviceType.attribute("SysFile_2").value());
        // Module images lie in the same plcsys folder as the model's own; a missing
        // QuorraModuleConfig yields no modules to check.
        for (pugi::xml_node module : model.HardwarePart("QuorraModuleConfig").children("QuorraModule")) {
            ExpectFirmware(model, module.attribute("SysFile").value());
            if (!module.attribute("SysFile_2").empty())
                ExpectFirmware(model, module.attribute("SysFile_2").value());
        }
    }
}

// Only a model with its own texts carries a template folder; its files are plain ASCII C.
TEST(DeviceCatalog, UserFileTemplatesAreCompleteWhereShipped) {
    int withTemplates = 0;
    for (const Model& model : Models()) {
        SCOPED_TRACE(model.name);
        const std::string folder = model.folder + "/template";
        if (!std::filesystem::exists(folder))
            continue;
        ++withTemplates;
        // A missing file reads as an empty text, which fails the include check.
        for (const char* file : {"USER.H", "USER.C"}) {
            const std::string text = ReadFile(folder + "/" + file);
            EXPECT_NE(text.find("#include \"sys_include.h\""), std::string::npos) << file;
            // NUL, DEL and every byte from 0x80 up fail, whether char is signed or not.
            EXPECT_TRUE(std::ranges::all_of(text, [](char c) { return c > 0 && c < 0x7F; })) << file;
        }
    }
    EXPECT_GT(withTemplates, 0);
    EXPECT_LT(withTemplates, static_cast<int>(Models().size()));
}

// Model changes must have something to drop and the optional configuration pages something to show.
TEST(DeviceCatalog, ModelsDifferInPortsAndBusModules) {
    auto counts = [](const Model& m) {
        const pugi::xml_node main = m.HardwarePart("MainConfig");
        return std::pair(main.attribute("CAN").as_int(), main.attribute("ETH").as_int());
    };
    // Absent CAN or ETH attributes read as 0, so a model without them counts as having none.
    EXPECT_TRUE(std::ranges::any_of(Models(), [&](const Model& m) { return counts(m) == std::pair(0, 0); }));
    EXPECT_TRUE(std::ranges::any_of(Models(), [&](const Model& m) {
        const auto [can, eth] = counts(m);
        return can > 0 && eth > 0;
    }));

    std::vector<std::set<int>> modules;
    for (const Model& model : Models()) {
        modules.emplace_back();
        for (pugi::xml_node module : model.HardwarePart("QuorraModuleConfig").children("QuorraModule"))
            modules.back().insert(module.attribute("ID").as_int());
    }
    // Becomes true when some model's module set is not a subset of another's, e.g. {1, 2} and {1,
    // 3}, so changing models has a module to drop. std::set keeps the sorted order that
    // std::ranges::includes needs.
    bool someModuleMissing = false;
    for (const std::set<int>& from : modules)
        for (const std::set<int>& to : modules)
            someModuleMissing |= !std::ranges::includes(to, from);
    EXPECT_TRUE(someModuleMissing);
}

TEST(DeviceCatalog, SystemSymbolsNameNormalisedSpecialElements) {
    for (const Model& model : Models()) {
        SCOPED_TRACE(model.name);
        const std::vector<AddrArea> areas = AddrAreas(model);
        std::set<std::string> symbols;
        int tables = 0;
        for (pugi::xml_node table : model.systemSymbol->document_element().children("SymbolTable")) {
            ++tables;
            EXPECT_FALSE(std::string_view(table.attribute("Name").value()).empty());
            for (pugi::xml_node node : table.children("SymbolNode")) {
                const std::string addr = node.attribute("Addr").value();
                const std::string symbol = node.attribute("Symbol").value();
                const AddrArea* area = FindArea(areas, addr);
                // An unresolved address ends the whole test, since the area is dereferenced below.
                ASSERT_NE(area, nullptr) << addr;
                EXPECT_TRUE(area->prefix == "SM" || area->prefix == "SD") << addr;
                // The round trip through FormatAddress rejects texts that are not in normal form:
                // in a decimal area, "SM08" comes back as "SM8".
                EXPECT_EQ(FormatAddress(*area, std::stoi(addr.substr(area->prefix.size()))), addr);
                // Symbols must be unique across all tables of one model, not just within a table.
                EXPECT_TRUE(symbols.insert(symbol).second) << symbol;
                // Characters barred in file names are not allowed in a symbol, and neither is the
                // dot.
                EXPECT_EQ(symbol.find_first_of("<>?\\\"*:/."), std::string::npos) << symbol;
                EXPECT_FALSE(symbol.empty());
                EXPECT_FALSE(std::string_view(node.attribute("Comment").value()).empty()) << addr;
            }
        }
        EXPECT_GT(tables, 0);
    }
}
