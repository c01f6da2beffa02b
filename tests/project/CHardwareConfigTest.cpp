/*
 * Tests CHardwareConfig as loaded from the alpha model through the fixture. It covers the I/O
 * counts and link script, the board and module catalogs, and serial ports with fixed slot arrays
 * and factory settings. It also checks the BaudIndex mapping and LoadHardwareConfig on a null
 * root.
 */
#include "ModelCatalogFixture.h"

#include <array>

namespace {

using HardwareConfigTest = ModelCatalogFixture;
using Slots = std::array<int32_t, CSerialPortConfig::kSlots>;

TEST_F(HardwareConfigTest, ReadsTheMainConfig) {
    ASSERT_TRUE(Load("alpha"));
    const CHardwareConfig& hardware = m_catalogs.HardwareConfig;
    EXPECT_EQ(hardware.INPUT, 16);
    EXPECT_EQ(hardware.OUTPUT, 14);
    EXPECT_EQ(hardware.AINPUT, 4);
    EXPECT_EQ(hardware.AOUTPUT, 2);
    EXPECT_EQ(hardware.CAN, 0);
    EXPECT_EQ(hardware.ETH, 1);
    EXPECT_EQ(hardware.LinkScript, QStringLiteral("alpha.ld"));
}

TEST_F(HardwareConfigTest, ReadsTheBoardAndModuleCatalogs) {
    ASSERT_TRUE(Load("alpha"));
    const CHardwareConfig& hardware = m_catalogs.HardwareConfig;
    ASSERT_EQ(hardware.BDModules.Modules().size(), 2u);
    EXPECT_EQ(hardware.BDModules.Find(201)->Name, QStringLiteral("板二"));
    ASSERT_EQ(hardware.QuorraModules.Modules().size(), 1u);
    EXPECT_EQ(hardware.QuorraModules.Find(1520)->INPUT, 16);
}

// Slots fill in file order, and unused ones hold -1. The second port lists seven work modes, and
// only the first five fit. CountWorkModes counts the filled slots: 2 for the first port and 5 for
// the second.
TEST_F(HardwareConfigTest, SerialPortSlotsAreFilledInOrderAndUnusedOnesHoldMinusOne) {
    ASSERT_TRUE(Load("alpha"));
    const CSerialPortTable& ports = m_catalogs.HardwareConfig.SerialPorts;
    ASSERT_EQ(ports.GetCount(), 3);

    const CSerialPortConfig* first = ports.GetAt(0);
    EXPECT_EQ(first->ID, 1);
    EXPECT_EQ(first->AvailableProtocol, (Slots{0, 1, 3, -1, -1}));
    EXPECT_EQ(first->AvailableWorkMode, (Slots{0, 2, -1, -1, -1}));
    EXPECT_EQ(first->CountWorkModes(), 2);

    const CSerialPortConfig* second = ports.GetAt(1); // seven work modes keep the first five
    EXPECT_EQ(second->AvailableWorkMode, (Slots{0, 1, 2, 3, 0}));
    EXPECT_EQ(second->CountWorkModes(), 5);
    EXPECT_EQ(second->AvailableProtocol, (Slots{4, -1, -1, -1, -1}));

    EXPECT_EQ(ports.GetAt(2)->AvailableProtocol, (Slots{-1, -1, -1, -1, -1}));
}

// The first port takes its settings from DefaultParam: baud 115200 gives index 7. Without
// DefaultParam the other values stay 0, and the baud is 9600 (index 3). The unlisted 12345 also
// gets index 3.
TEST_F(HardwareConfigTest, FactorySettingsComeFromTheFirstDefaultParam) {
    ASSERT_TRUE(Load("alpha"));
    const CSerialPortTable& ports = m_catalogs.HardwareConfig.SerialPorts;
    const CSerialPortConfig* first = ports.GetAt(0);
    EXPECT_EQ(first->WorkMode, 2);
    EXPECT_EQ(first->Baud, 115200);
    EXPECT_EQ(first->DataBit, 8);
    EXPECT_EQ(first->StopBit, 1);
    EXPECT_EQ(first->Parity, 2);
    EXPECT_EQ(first->Protocol, 1);
    EXPECT_EQ(first->StationNo, 5);
    EXPECT_EQ(first->BaudIndex(), 7);

    const CSerialPortConfig* bare = ports.GetAt(1); // no DefaultParam
    EXPECT_EQ(bare->Baud, 9600);
    EXPECT_EQ(bare->BaudIndex(), 3);
    EXPECT_EQ(bare->WorkMode, 0);
    EXPECT_EQ(bare->DataBit, 0);
    EXPECT_EQ(bare->StationNo, 0);

    const CSerialPortConfig* unlisted = ports.GetAt(2);
    EXPECT_EQ(unlisted->Baud, 12345);
    EXPECT_EQ(unlisted->BaudIndex(), 3);
    EXPECT_EQ(unlisted->StationNo, 0);
}

// Listed rates map to their position: 1200 maps to 0, 9600 to 3, 187500 to 8 and 921600 to 11.
// Zero, negative and unlisted rates map to 3.
TEST(SerialPortConfigTest, BaudIndexFollowsTheConfigurationList) {
    CSerialPortConfig port;
    const std::vector<std::pair<int32_t, int>> rows{{1200, 0},    {9600, 3}, {187500, 8},
                                                    {921600, 11}, {0, 3},    {-9600, 3}};
    for (const auto& [baud, index] : rows) {
        port.Baud = baud;
        EXPECT_EQ(port.BaudIndex(), index) << baud;
    }
}

// A null root still clears the earlier counts and link script before the load reports failure.
TEST(HardwareConfigReadTest, NullRootClearsTheCountsAndFails) {
    CHardwareConfig hardware;
    hardware.INPUT = 8;
    hardware.LinkScript = QStringLiteral("old.ld");
    EXPECT_FALSE(hardware.LoadHardwareConfig(CXmlNodeWrapper()));
    EXPECT_EQ(hardware.INPUT, 0);
    EXPECT_TRUE(hardware.LinkScript.isEmpty());
}

} // namespace
