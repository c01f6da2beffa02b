/*
 * Checks each model's hardware description, the document named by HardwareConfig, against the
 * ranges the configuration pages and slot records accept. It covers the base unit's counts, the
 * two serial ports and their defaults, the BD boards and the bus modules. Each test loops over
 * Models() with SCOPED_TRACE naming the model. Numbers and lists are read through NumberAttr and
 * ParseIdList, so malformed text fails instead of silently reading as zero.
 */
#include "tests/catalog/CatalogData.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

using namespace catalogtest;

namespace {

bool Contains(const std::vector<int>& values, int value) {
    return std::ranges::find(values, value) != values.end();
}

} // namespace

TEST(HardwareConfig, BaseUnitCountsFitTheConfigurationBlock) {
    for (const Model& model : Models()) {
        SCOPED_TRACE(model.name);
        const pugi::xml_node main = model.HardwarePart("MainConfig");
        // ASSERT ends the test at the first model without MainConfig, since every count below
        // would read as absent.
        ASSERT_TRUE(main);
        for (const char* count : {"INPUT", "OUTPUT", "AINPUT", "AOUTPUT", "CAN", "ETH"})
            EXPECT_GE(NumberAttr(main, count).value_or(-1), 0) << count;
        EXPECT_LE(main.attribute("CAN").as_int(), 2);
        EXPECT_LE(main.attribute("ETH").as_int(), 1);
    }
}

// Port defaults become the port records of a new project: codes that the serial-port page offers.
TEST(HardwareConfig, SerialPortsOfferTheirFactorySettings) {
    static const std::set<long long> bauds = {1200,  2400,   4800,   9600,   19200,  38400,
                                              57600, 115200, 187500, 230400, 460800, 921600};
    for (const Model& model : Models()) {
        SCOPED_TRACE(model.name);
        // Port IDs must run 1, 2, ... in document order; a missing or malformed ID reads as 0 and
        // never matches.
        int expectedId = 1;
        for (pugi::xml_node port : model.HardwarePart("SerialPortConfig").children("SerialPort")) {
            SCOPED_TRACE(port.attribute("ID").value());
            EXPECT_EQ(NumberAttr(port, "ID").value_or(0), expectedId++);
            const std::optional<std::vector<int>> modes = ParseIdList(port.attribute("AvailableWorkMode").value());
            const std::optional<std::vector<int>> protocols = ParseIdList(port.attribute("AvailableProtocol").value());
            // An absent list parses as an empty list and passes here, but then fails the non-empty
            // checks below.
            ASSERT_TRUE(modes && protocols);
            EXPECT_TRUE(!modes->empty() && modes->size() <= 5);
            EXPECT_TRUE(!protocols->empty() && protocols->size() <= 5);
            EXPECT_TRUE(std::ranges::all_of(*modes, [](int m) { return m >= 0 && m <= 3; }));
            EXPECT_TRUE(std::ranges::all_of(*protocols, [](int p) { return p >= 0 && p <= 4 && p != 2; }));

            const pugi::xml_node defaults = port.child("DefaultParam");
            ASSERT_TRUE(defaults);
            // The defaults must be among the options the port itself lists.
            EXPECT_TRUE(Contains(*modes, defaults.attribute("WorkMode").as_int()));
            EXPECT_TRUE(Contains(*protocols, defaults.attribute("Protocol").as_int()));
            // A missing or non-numeric Baud becomes 0, which is not in the set.
            EXPECT_TRUE(bauds.contains(NumberAttr(defaults, "Baud").value_or(0)));
            EXPECT_TRUE(defaults.attribute("DataBit").as_int() >= 5 && defaults.attribute("DataBit").as_int() <= 8);
            EXPECT_TRUE(defaults.attribute("StopBit").as_int() == 1 || defaults.attribute("StopBit").as_int() == 2);
            EXPECT_TRUE(defaults.attribute("Parity").as_int() >= 0 && defaults.attribute("Parity").as_int() <= 2);
            const long long station = NumberAttr(defaults, "StationNo").value_or(-1);
            EXPECT_TRUE(station >= 0 && station <= 255);
        }
        // After the loop, expectedId is one past the last ID, so each model must have exactly two
        // ports.
        EXPECT_EQ(expectedId - 1, 2);
    }
}

TEST(HardwareConfig, BdBoardsAreBoardsThePageKnows) {
    static const std::set<int> known = {200, 201, 210, 211, 212, 213};
    for (const Model& model : Models()) {
        SCOPED_TRACE(model.name);
        // Unlike the other sections, BDModuleConfig must be present even when it lists no boards.
        ASSERT_TRUE(model.HardwarePart("BDModuleConfig"));
        std::set<int> ids;
        for (pugi::xml_node board : model.HardwarePart("BDModuleConfig").children("BDModule")) {
            const int id = NumberAttr(board, "ID").value_or(0);
            EXPECT_TRUE(known.contains(id)) << id;
            EXPECT_TRUE(ids.insert(id).second) << id;
            EXPECT_FALSE(std::string_view(board.attribute("Name").value()).empty()) << id;
            const std::string library = board.attribute("LibFile").value();
            // LibFile must be a bare name with no separators, blanks or quotes.
            EXPECT_TRUE(!library.empty() && library.find_first_of("/\\ \"") == std::string::npos) << library;
        }
    }
}

// Slot records store the counts in one byte each and at most four channel configurations are read.
TEST(HardwareConfig, BusModulesAreCompleteSlotRecords) {
    for (const Model& model : Models()) {
        SCOPED_TRACE(model.name);
        const pugi::xml_node modules = model.HardwarePart("QuorraModuleConfig");
        ASSERT_TRUE(modules);
        std::set<int> ids;
        for (pugi::xml_node module : modules.children("QuorraModule")) {
            const int id = NumberAttr(module, "ID").value_or(0);
            SCOPED_TRACE(id);
            // IDs and FirmVersion must fit a positive 16-bit signed value; a missing one reads as
            // 0 or -1 and fails.
            EXPECT_TRUE(id > 0 && id <= INT16_MAX);
            EXPECT_TRUE(ids.insert(id).second);
            EXPECT_FALSE(std::string_view(module.attribute("Name").value()).empty());
            const long long version = NumberAttr(module, "FirmVersion").value_or(-1);
            EXPECT_TRUE(version > 0 && version <= INT16_MAX);
            for (const char* count : {"INPUT", "OUTPUT", "AINPUT", "AOUTPUT"}) {
                const long long n = NumberAttr(module, count).value_or(-1);
                EXPECT_TRUE(n >= 0 && n <= 255) << count;
            }
            const auto channels = module.child("AIConfig").children("ChannelConfig");
            // distance counts the ChannelConfig children; a module without AIConfig has none.
            const auto channelCount = std::distance(channels.begin(), channels.end());
            EXPECT_LE(channelCount, 4);
            // Channel settings are only accepted on a module that declares analog inputs.
            if (channelCount > 0) {
                EXPECT_GT(module.attribute("AINPUT").as_int(), 0);
            }
            for (pugi::xml_node channel : channels) {
                EXPECT_FALSE(std::string_view(channel.attribute("Name").value()).empty());
                EXPECT_FALSE(std::string_view(channel.attribute("Option").value()).empty());
            }
        }
        // Every model must offer at least one bus module.
        EXPECT_FALSE(ids.empty());
    }
}
