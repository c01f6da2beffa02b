/*
 * Loads the shipped device catalog once and shares it with the tests, together with the parsing
 * helpers they use. The first call to DeviceCatalog, Models or LoadFailures builds one static
 * Catalog. It reads devicetype.xml under ProgramDir, then loads each DeviceType's systemconfig,
 * hardware and SystemSymbol documents, collecting parse errors as text instead of stopping.
 * ParseNumber underlies ParseIdList and NumberAttr. AddrAreas turns a model's AddrTypeTable into
 * AddrArea values, which FindArea and FormatAddress use to read and write address texts.
 */
#include "tests/catalog/CatalogData.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include "tests/support/TestPaths.h"

namespace catalogtest {
namespace {

// Strips only blanks, not tabs: "  12 " gives "12", and an all-blank text gives an empty string.
std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// Returns a document even when the load fails, so Model pointers are never null. Lookups on an
// empty document give null nodes that iterate as nothing.
std::unique_ptr<pugi::xml_document> LoadDocument(const std::string& path, std::vector<std::string>& failures) {
    auto doc = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result result = doc->load_file(path.c_str());
    if (!result)
        failures.push_back(path + ": " + result.description());
    return doc;
}

struct Catalog {
    pugi::xml_document deviceCatalog;
    std::vector<Model> models;
    std::vector<std::string> failures;

    Catalog() {
        const std::string path = ProgramDir() + "/devicetype.xml";
        // When devicetype.xml itself fails, models stays empty and that one failure is the only
        // one reported.
        if (const pugi::xml_parse_result result = deviceCatalog.load_file(path.c_str()); !result) {
            failures.push_back(path + ": " + result.description());
            return;
        }
        for (pugi::xml_node type : deviceCatalog.document_element().children("DeviceType")) {
            Model model;
            model.id = type.attribute("ID").as_int();
            model.name = type.attribute("Name").value();
            model.folder = ProgramDir() + "/" + type.attribute("Path").value();
            // The node points into deviceCatalog, which lives as long as this static Catalog.
            model.deviceType = type;
            model.systemConfig = LoadDocument(model.folder + "/systemconfig.xml", failures);
            model.hardware = LoadDocument(model.folder + "/" + type.attribute("HardwareConfig").value(), failures);
            model.systemSymbol = LoadDocument(model.folder + "/SystemSymbol.xml", failures);
            models.push_back(std::move(model));
        }
    }
};

const Catalog& TheCatalog() {
    // Built on the first call and shared by every test in the process; C++ runs this
    // initialisation once.
    static const Catalog catalog;
    return catalog;
}

} // namespace

std::string ProgramDir() {
    return TestPaths::BuiltProgram().toStdString();
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

const pugi::xml_document& DeviceCatalog() {
    return TheCatalog().deviceCatalog;
}
const std::vector<Model>& Models() {
    return TheCatalog().models;
}
const std::vector<std::string>& LoadFailures() {
    return TheCatalog().failures;
}

// Examples: "0x1F" gives 31 and "+7" gives 7. "12a", "0x" and an empty text give nothing, because
// the whole text must be consumed. A value beyond long long fails through the range error of
// from_chars.
std::optional<long long> ParseNumber(std::string_view text) {
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    } else if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// An empty text is an empty list, not a failure. "1, 2,3" gives {1, 2, 3}, while "1,,2", a
// trailing comma or a piece outside the int range gives nothing.
std::optional<std::vector<int>> ParseIdList(std::string_view text) {
    std::vector<int> ids;
    while (!text.empty()) {
        const auto comma = text.find(',');
        const std::optional<long long> id = ParseNumber(Trim(text.substr(0, comma)));
        if (!id || *id < INT32_MIN || *id > INT32_MAX)
            return std::nullopt;
        ids.push_back(static_cast<int>(*id));
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
        if (text.empty())
            return std::nullopt;
    }
    return ids;
}

std::optional<long long> NumberAttr(const pugi::xml_node& node, const char* name) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        return std::nullopt;
    return ParseNumber(attribute.value());
}

// Areas keep the table's order, and FindArea returns the first match in that order. Missing
// attributes read as 0 through as_int.
std::vector<AddrArea> AddrAreas(const Model& model) {
    std::vector<AddrArea> areas;
    for (pugi::xml_node type : model.SystemTable("AddrTypeTable").children("AddrType")) {
        const pugi::xml_node master = type.child("MasterAddr");
        areas.push_back({type.attribute("ID").as_int(), type.attribute("Prefix").value(),
                         master.attribute("NumSys").as_int(), master.attribute("MinValue").as_int(),
                         master.attribute("MaxValue").as_int(), master.attribute("AddrWidth").as_int(), type});
    }
    return areas;
}

const AddrArea* FindArea(const std::vector<AddrArea>& areas, std::string_view text) {
    for (const AddrArea& area : areas) {
        // An area whose number system is not 8, 10 or 16 is never matched; this includes an absent
        // NumSys, which reads as 0.
        if (!text.starts_with(area.prefix) || (area.numSys != 8 && area.numSys != 10 && area.numSys != 16))
            continue;
        const std::string_view rest = text.substr(area.prefix.size());
        long long number = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number, area.numSys);
        // An empty rest is not rejected: number stays 0, so the bare prefix matches when the range
        // includes 0.
        if (!rest.empty() && (error != std::errc() || end != rest.data() + rest.size()))
            continue;
        if (number >= area.min && number <= area.max)
            return &area;
    }
    return nullptr;
}

// Example: an area "SM" in base 10 with number 8000 gives "SM8000". Hexadecimal digits come out
// lower-case from to_chars.
std::string FormatAddress(const AddrArea& area, int number) {
    char digits[16] = {};
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number, area.numSys);
    return area.prefix + std::string(digits, end);
}

} // namespace catalogtest
