/*
 * Checks each catalog model's address areas against the rules that the code generator, the run
 * time and the Modbus mapping rely on. These are unique ids and prefixes, allowed number systems
 * and widths, the index registers, disjoint memory images, bit expressions, disjoint Modbus
 * tables, and ranges large enough for the defaults and the I/O. Memory and Modbus spans are
 * half-open ranges built from each area's attributes and compared with ExpectDisjoint.
 */
#include "tests/catalog/CatalogData.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>

using namespace catalogtest;

namespace {

// Bytes [begin, end) of one element image in the run time's data memory, or Modbus addresses [begin, end).
struct Span {
    std::string owner;
    long long begin = 0;
    long long end = 0;
};

// ByteAddr is "(0x<base>+$addr$)" for bit areas (whose $addr$ is the byte number) and "(0x<base>+$addr$*<size>)".
std::optional<Span> StorageSpan(const AddrArea& area) {
    static const std::regex form(R"(\((0x[0-9A-Fa-f]+)\+\$addr\$(?:\*([0-9]+))?\))");
    std::smatch match;
    const std::string text = area.node.attribute("ByteAddr").value();
    if (!std::regex_match(text, match, form))
        return std::nullopt;
    const long long base = *ParseNumber(match[1].str());
    if (area.width == 1)
        return match[2].matched ? std::nullopt : std::optional<Span>({area.prefix, base, base + area.max / 8 + 1});
    const long long size = match[2].matched ? std::stoll(match[2].str()) : 1;
    // An element size too small for the width is rejected, so a 16-bit area with a multiplier of 1
    // gives no span.
    if (size * 8 < area.width)
        return std::nullopt;
    // For example, "(0x1000+$addr$*2)" with max 99 spans 200 bytes from 0x1000.
    return Span{area.prefix, base, base + (area.max + 1) * size};
}

// BitVal is "PLC_BIT(0x<base>+$byte$,$bit$)": a bit image of the area's elements.
std::optional<Span> BitImageSpan(const AddrArea& area) {
    static const std::regex form(R"(PLC_BIT\((0x[0-9A-Fa-f]+)\+\$byte\$,\$bit\$\))");
    std::smatch match;
    const std::string text = area.node.attribute("BitVal").value();
    if (!std::regex_match(text, match, form))
        return std::nullopt;
    const long long base = *ParseNumber(match[1].str());
    // This is the same byte count as a bit area's storage, under its own owner name so that
    // overlaps are reported separately.
    return Span{area.prefix + " bits", base, base + area.max / 8 + 1};
}

void ExpectDisjoint(std::vector<Span> spans) {
    // The spans come in by value, so sorting leaves the caller's copy as it was. After sorting by
    // start, checking neighbours is enough: if span i overlaps any later span, it also overlaps
    // span i+1, whose start lies between.
    std::ranges::sort(spans, {}, &Span::begin);
    for (size_t i = 1; i < spans.size(); ++i)
        EXPECT_LE(spans[i - 1].end, spans[i].begin) << spans[i - 1].owner << " overlaps " << spans[i].owner;
}

const AddrArea* ByPrefix(const std::vector<AddrArea>& areas, std::string_view prefix) {
    const auto it = std::ranges::find(areas, prefix, &AddrArea::prefix);
    return it == areas.end() ? nullptr : &*it;
}

} // namespace

TEST(AddressTypes, EveryModelHasTheElementAreasOfTheCodeGenerator) {
    for (const Model& model : Models()) {
        SCOPED_TRACE(model.name);
        const std::vector<AddrArea> areas = AddrAreas(model);
        std::set<int> ids;
        std::set<std::string> prefixes;
        for (const AddrArea& area : areas) {
            // insert returns false in second for a repeat, which flags duplicate ids and prefixes.
            EXPECT_TRUE(ids.insert(area.id).second) << area.id;
            EXPECT_TRUE(prefixes.insert(area.prefix).second) << area.prefix;
            EXPECT_FALSE(area.node.child("SlaveAddr")) << area.prefix;
            EXPECT_TRUE(area.numSys == 8 || area.numSys == 10 || area.numSys == 16) << area.prefix;
            EXPECT_TRUE(area.width == 1 || area.width == 8 || area.width == 16 || area.width == 32) << area.prefix;
            EXPECT_LE(0, area.min) << area.prefix;
            EXPECT_LE(area.min, area.max) << area.prefix;
            EXPECT_FALSE(std::string_view(area.node.attribute("Name").value()).empty()) << area.prefix;
        }
        // These prefixes must exist on every model; later tests look these areas up by prefix.
        for (const char* prefix : {"X", "Y", "M", "S", "T", "C", "D", "SM", "SD", "V", "Z", "N", "P", "L", "PLS"})
            EXPECT_TRUE(prefixes.contains(prefix)) << prefix;
    }
}

// Index registers are V0-V7 and Z0-Z7: the operand encoding has three bits for their number.
TEST(AddressTypes, IndexRegistersAndGroupsFollowTheEncoding) {
    for (const Model& model : Models()) {
        SCOPED_TRACE(model.name);
        for (const AddrArea& area : AddrAreas(model)) {
            // The flag and the prefix must agree both ways: no other area may be indirect, and V
            // and Z must be.
            const bool indexRegister = area.node.attribute("IndirectAddr").value() == std::string("true");
            EXPECT_EQ(indexRegister, area.prefix == "V" || area.prefix == "Z") << area.prefix;
            if (indexRegister) {
                EXPECT_EQ(area.min, 0);
                EXPECT_EQ(area.max, 7);
            }
            // Grouping is allowed on bit areas only.
            if (area.node.attribute("CanGroup").value() == std::string("true")) {
                EXPECT_EQ(area.width, 1) << area.prefix;
            }
        }
    }
}

// The run time tells areas apart by offset, so no two images share a byte; offsets fit the 19 bits of an FAddr.
TEST(AddressTypes, ElementImagesAreDisjointAndFitTheOperandEncoding) {
    for (const Model& model : Models()) {
        SCOPED_TRACE(model.name);
        std::vector<Span> spans;
        for (const AddrArea& area : AddrAreas(model)) {
            EXPECT_TRUE(area.node.attribute("BitBandVal").empty()) << area.prefix;
            const std::optional<Span> storage = StorageSpan(area);
            ASSERT_TRUE(storage) << area.prefix << " ByteAddr " << area.node.attribute("ByteAddr").value();
            spans.push_back(*storage);
            const bool hasBitVal = !area.node.attribute("BitVal").empty();
            if (area.width == 1) {
                // A bit area's bit image must start at its storage base. It is not added to the
                // spans, since it covers the same bytes as the storage and would overlap it.
                ASSERT_TRUE(hasBitVal) << area.prefix;
                const std::optional<Span> bits = BitImageSpan(area);
                ASSERT_TRUE(bits) << area.prefix;
                EXPECT_EQ(bits->begin, storage->begin) << area.prefix;
            } else if (hasBitVal) {
                const std::optional<Span> bits = BitImageSpan(area);
                ASSERT_TRUE(bits) << area.prefix << " BitVal " << area.node.attribute("BitVal").value();
                spans.push_back(*bits);
            }
        }
        for (const Span& span : spans)
            EXPECT_LE(span.end, 0x80000) << span.owner;
        ExpectDisjoint(spans);
    }
}

TEST(AddressTypes, ContactsAndOutputsHaveBitExpressions) {
    for (const Model& model : Models()) {
        SCOPED_TRACE(model.name);
        const std::vector<AddrArea> areas = AddrAreas(model);
        for (const char* prefix : {"X", "Y", "M", "S", "T", "C", "SM", "N", "PLS"}) {
            const AddrArea* area = ByPrefix(areas, prefix);
            ASSERT_NE(area, nullptr) << prefix;
            EXPECT_FALSE(area->node.attribute("BitVal").empty()) << prefix;
        }
    }
}

// Modbus addresses are base + element number in 16 bits; areas of one Modbus table must not overlap.
TEST(AddressTypes, ModbusMappingsAreDisjointWithinEachTable) {
    struct Mapping {
        const char* address;
        const char* type;
        std::set<std::string> codes;
    };
    // BMod areas go to table 0X or 1X and WMod areas to 3X or 4X; each type attribute needs its
    // address attribute, and the reverse.
    const Mapping mappings[] = {{"BModAddr", "BModType", {"0X", "1X"}}, {"WModAddr", "WModType", {"3X", "4X"}}};
    for (const Model& model : Models()) {
        SCOPED_TRACE(model.name);
        const std::vector<AddrArea> areas = AddrAreas(model);
        std::map<std::string, std::vector<Span>> tables;
        for (const AddrArea& area : areas) {
            for (const Mapping& mapping : mappings) {
                const pugi::xml_attribute type = area.node.attribute(mapping.type);
                EXPECT_EQ(type.empty(), area.node.attribute(mapping.address).empty()) << area.prefix;
                if (type.empty())
                    continue;
                EXPECT_TRUE(mapping.codes.contains(type.value())) << area.prefix << " " << type.value();
                const std::optional<long long> base = NumberAttr(area.node, mapping.address);
                ASSERT_TRUE(base) << area.prefix;
                // Base 100 and max 99 give the span [100, 200); the check needs base + max + 1 to
                // stay within 0xFFFF.
                EXPECT_LE(*base + 1 + area.max, 0xFFFF) << area.prefix;
                // Spans are grouped by table code, so areas in different tables may share
                // addresses.
                tables[type.value()].push_back({area.prefix, *base, *base + area.max + 1});
            }
        }
        for (auto& [table, spans] : tables) {
            SCOPED_TRACE(table);
            ExpectDisjoint(spans);
        }
        // Each of these areas must appear in at least one of the two tables.
        for (const char* prefix : {"X", "Y", "M", "S", "T", "C", "D", "SM", "SD"}) {
            const AddrArea* area = ByPrefix(areas, prefix);
            ASSERT_NE(area, nullptr);
            EXPECT_TRUE(area->node.attribute("BModType") || area->node.attribute("WModType")) << prefix;
        }
    }
}

// Ranges take the defaults of the system configuration and the largest I/O the bus modules can add.
TEST(AddressTypes, RangesHoldDefaultsAndExpansion) {
    struct Need {
        const char* prefix;
        int max;
    };
    const Need defaults[] = {{"M", 1023}, {"S", 999}, {"C", 255}, {"D", 1127}, {"SM", 999}, {"SD", 999}, {"P", 127}};
    for (const Model& model : Models()) {
        SCOPED_TRACE(model.name);
        const std::vector<AddrArea> areas = AddrAreas(model);
        for (const Need& need : defaults)
            EXPECT_GE(ByPrefix(areas, need.prefix)->max, need.max) << need.prefix;

        // This rounds up to a multiple of 8: 12 gives 16, and 16 stays 16.
        auto roundUp = [](int n) { return (n + 7) / 8 * 8; };
        const pugi::xml_node main = model.HardwarePart("MainConfig");
        int inputs = 0;
        int outputs = 0;
        // Only the largest module's input and output counts are kept, each rounded up.
        for (pugi::xml_node module : model.HardwarePart("QuorraModuleConfig").children("QuorraModule")) {
            inputs = std::max(inputs, roundUp(module.attribute("INPUT").as_int()));
            outputs = std::max(outputs, roundUp(module.attribute("OUTPUT").as_int()));
        }
        // Main INPUT 12 and a largest module with 10 inputs need 16 + 8 × 16 = 144 X elements, so
        // X max must be at least 143.
        EXPECT_GE(ByPrefix(areas, "X")->max + 1, roundUp(main.attribute("INPUT").as_int()) + 8 * inputs);
        EXPECT_GE(ByPrefix(areas, "Y")->max + 1, roundUp(main.attribute("OUTPUT").as_int()) + 8 * outputs);
    }
}
