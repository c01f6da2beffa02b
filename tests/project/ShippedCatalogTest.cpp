/*
 * Loads the device catalog from the source tree's catalog folder, which a program-folder override
 * points to. Each of the four shipped models then gets its tables and hardware loaded into a
 * CConfigCollection and compared with the expected figures. Further checks require every node-type
 * parameter to accept some operand and built-in node types to map to an instruction. The last test
 * shows that loading a second model replaces the first model's hardware.
 */
#include "platform/ProgramFolder.h"
#include "project/CConfigCollection.h"
#include "project/CDeviceTypeCollection.h"

#include <gtest/gtest.h>
#include "tests/support/TestPaths.h"

namespace {

struct ShippedModel {
    const char* name;
    // The expected table counts and hardware figures, in the order kModels lists them.
    int numTypes, addrTypes, nodeTypes, instTypes, intProgTypes, serialPorts, boards, modules;
    int input, output, ainput, aoutput, can, eth;
    // Empty when the model has no link script.
    const char* linkScript;
};

const ShippedModel kModels[] = {
    {"QX3-16MR", 7, 15, 56, 107, 10, 2, 0, 4, 8, 8, 0, 0, 0, 0, ""},
    {"QX3-32MT-E", 7, 15, 57, 107, 15, 2, 3, 7, 16, 16, 4, 2, 2, 1, "qx3e_rom.ld"},
    {"QL5-40MT", 7, 15, 57, 107, 15, 2, 2, 5, 24, 16, 2, 1, 0, 1, ""},
    {"QX3-24MR-4T", 7, 15, 57, 107, 15, 2, 2, 6, 14, 10, 4, 0, 0, 0, ""},
};

class ShippedCatalogTest : public ::testing::Test {
protected:
    // ASSERT in SetUp stops every test when the catalog fails to load.
    void SetUp() override { ASSERT_TRUE(m_devices.LoadDeviceTypes()); }

    // A linear search by exact name that returns nullptr when no loaded model has that name.
    const CDeviceType* Device(const char* name) const {
        for (int i = 0; i < m_devices.GetCount(); ++i) {
            if (m_devices.GetAt(i)->Name == QLatin1String(name))
                return m_devices.GetAt(i);
        }
        return nullptr;
    }

    // Declared before m_devices, so the program folder points at the source tree's catalog before
    // any device type is loaded.
    ProgramFolder::ScopedOverride m_override{TestPaths::Source(u"/catalog")};
    CDeviceTypeCollection m_devices;
};

TEST_F(ShippedCatalogTest, EveryModelLoadsWithItsCounts) {
    // Equal counts mean an added or dropped catalog model fails here, before the per-model
    // lookups.
    ASSERT_EQ(m_devices.GetCount(), static_cast<int>(std::size(kModels)));
    for (const ShippedModel& expected : kModels) {
        SCOPED_TRACE(expected.name);
        const CDeviceType* device = Device(expected.name);
        ASSERT_NE(device, nullptr);
        // A fresh collection per model keeps one model's tables out of the next.
        CConfigCollection catalogs;
        ASSERT_TRUE(catalogs.LoadSystemConfig(*device));
        EXPECT_EQ(catalogs.NumTypeTable.GetCount(), expected.numTypes);
        EXPECT_EQ(catalogs.AddrTypeTable.GetCount(), expected.addrTypes);
        EXPECT_EQ(catalogs.LadderNodeTypeTable.GetCount(), expected.nodeTypes);
        EXPECT_EQ(catalogs.InstTypeTable.GetCount(), expected.instTypes);
        EXPECT_EQ(catalogs.IntProgTypeTable.GetCount(), expected.intProgTypes);
        const CHardwareConfig& hardware = catalogs.HardwareConfig;
        EXPECT_EQ(hardware.SerialPorts.GetCount(), expected.serialPorts);
        EXPECT_EQ(static_cast<int>(hardware.BDModules.Modules().size()), expected.boards);
        EXPECT_EQ(static_cast<int>(hardware.QuorraModules.Modules().size()), expected.modules);
        EXPECT_EQ(hardware.INPUT, expected.input);
        EXPECT_EQ(hardware.OUTPUT, expected.output);
        EXPECT_EQ(hardware.AINPUT, expected.ainput);
        EXPECT_EQ(hardware.AOUTPUT, expected.aoutput);
        EXPECT_EQ(hardware.CAN, expected.can);
        EXPECT_EQ(hardware.ETH, expected.eth);
        EXPECT_EQ(hardware.LinkScript, QString::fromLatin1(expected.linkScript));
    }
}

TEST_F(ShippedCatalogTest, EveryNodeTypeOperandAcceptsSomethingAndBuiltInsHaveTheirInstruction) {
    for (const ShippedModel& expected : kModels) {
        SCOPED_TRACE(expected.name);
        CConfigCollection catalogs;
        ASSERT_TRUE(catalogs.LoadSystemConfig(*Device(expected.name)));
        for (const CLadderNodeType* node : catalogs.LadderNodeTypeTable.Records()) {
            SCOPED_TRACE(node->Name.toStdString());
            for (const auto& param : node->Params)
                EXPECT_FALSE(param->AddrTypes.empty() && param->GroupAddrTypes.empty() && param->NumTypes.empty());
            // Node types with an ID of 46 or lower must resolve to an instruction type in the same
            // catalog.
            if (node->ID <= 46) {
                EXPECT_NE(node->GetInstType(catalogs.InstTypeTable), nullptr);
            }
        }
    }
}

TEST_F(ShippedCatalogTest, SwitchingModelsLeavesNothingOfTheOldHardware) {
    CConfigCollection catalogs;
    // The model with CAN, Ethernet, boards and a link script is loaded first, then the smaller
    // one, to show that the second load replaces rather than merges.
    ASSERT_TRUE(catalogs.LoadSystemConfig(*Device("QX3-32MT-E")));
    ASSERT_TRUE(catalogs.LoadSystemConfig(*Device("QX3-16MR")));
    EXPECT_EQ(catalogs.HardwareConfig.CAN, 0);
    EXPECT_EQ(catalogs.HardwareConfig.ETH, 0);
    EXPECT_TRUE(catalogs.HardwareConfig.LinkScript.isEmpty());
    EXPECT_TRUE(catalogs.HardwareConfig.BDModules.IsEmpty());
    // Four modules is the 16MR's own count, not the two models' counts added together.
    EXPECT_EQ(catalogs.HardwareConfig.QuorraModules.Modules().size(), 4u);
    // Node type 30 must not survive from the first model.
    EXPECT_EQ(catalogs.LadderNodeTypeTable.FindLadderNodeType(30), nullptr);
}

} // namespace
