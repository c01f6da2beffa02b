#pragma once

// The shipped catalog as the tests see it: the models of devicetype.xml with their parsed files, plus the
// small parsing rules the catalog readers apply (ID lists, numbers, address texts).

#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace catalogtest {

// One model of devicetype.xml with the documents of its folder (empty documents when a file failed to load).
struct Model {
    int id = 0;
    std::string name;
    std::string folder; // absolute path of the model folder
    pugi::xml_node deviceType;
    std::unique_ptr<pugi::xml_document> systemConfig;
    std::unique_ptr<pugi::xml_document> hardware;
    std::unique_ptr<pugi::xml_document> systemSymbol;

    pugi::xml_node SystemTable(const char* name) const { return systemConfig->document_element().child(name); }
    pugi::xml_node HardwarePart(const char* name) const { return hardware->document_element().child(name); }
};

// One address type with the values the checks need.
struct AddrArea {
    int id = 0;
    std::string prefix;
    int numSys = 0;
    int min = 0;
    int max = 0;
    int width = 0;
    pugi::xml_node node;
};

std::string ProgramDir();
std::string ReadFile(const std::string& path);

// devicetype.xml, loaded once; failures of the loads are reported by LoadFailures.
const pugi::xml_document& DeviceCatalog();
const std::vector<Model>& Models();
const std::vector<std::string>& LoadFailures();

// A whole decimal number (optional sign), or hexadecimal with "0x"; nothing else.
std::optional<long long> ParseNumber(std::string_view text);
// Strict form of an ID list: decimal numbers separated by single commas, blanks allowed around them.
std::optional<std::vector<int>> ParseIdList(std::string_view text);
// Number attribute that must be present and whole.
std::optional<long long> NumberAttr(const pugi::xml_node& node, const char* name);

std::vector<AddrArea> AddrAreas(const Model& model);
// The first area whose prefix starts the (upper-case) text and whose range holds the rest, as the address
// lookup of the program finds it; none when no area takes the text.
const AddrArea* FindArea(const std::vector<AddrArea>& areas, std::string_view text);
// The normalised text of an address of the area: prefix and number in the area's number system.
std::string FormatAddress(const AddrArea& area, int number);

} // namespace catalogtest
