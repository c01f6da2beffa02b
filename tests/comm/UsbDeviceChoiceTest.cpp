// Which USB device the link may touch: only the PLC's own, chosen from the descriptors of a fake bus.
#include "comm/UsbDeviceChoice.h"
#include "comm/UsbDeviceId.h"
#include "tests/comm/CommConfigFolder.h"

#include "platform/ProfileFile.h"

#include <gtest/gtest.h>

namespace {

constexpr UsbDeviceId kPlc{0x1209, 0x0001};
constexpr uint8_t kBulk = 0x02;
constexpr uint8_t kInterrupt = 0x03;

// A vendor-specific interface with one bulk pipe each way: the PLC's shape, and that of many USB-serial
// bridges.
UsbInterfaceInfo BulkPair(int number, uint8_t in = 0x81, uint8_t out = 0x02) {
    return {number, 0xFF, {{in, kBulk}, {out, kBulk}}};
}

} // namespace

TEST(UsbDeviceChoice, OnlyTheDeviceWithThePlcsIdsIsTaken) {
    const UsbInterfaceInfo mouse{0, 0x03, {{0x81, kInterrupt}}};
    const std::vector<UsbDeviceInfo> bus = {
        {{0x1a86, 0x7523}, {BulkPair(0)}},          // a USB-serial bridge of the same shape
        {{0x046d, 0xc077}, {mouse}},                // a mouse
        {{0x1209, 0x0002}, {BulkPair(0)}},          // the PLC's vendor, another product
        {{kPlc}, {mouse, BulkPair(1, 0x83, 0x04)}}, // the PLC, its pipes on its second interface
        {{kPlc}, {BulkPair(0)}},                    // a second PLC
    };
    const std::vector<UsbPlcCandidate> chosen = ChooseUsbPlc(bus, kPlc);
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].Device, 3);
    EXPECT_EQ(chosen[0].Interface, 1);
    EXPECT_EQ(chosen[0].ReadEndpoint, 0x83);
    EXPECT_EQ(chosen[0].WriteEndpoint, 0x04);
    EXPECT_EQ(chosen[1].Device, 4);
}

TEST(UsbDeviceChoice, ThePlcsIdsWithoutItsPipesAreRefused) {
    const std::vector<UsbDeviceInfo> shapes = {
        {{kPlc}, {}},                                                         // no interface
        {{kPlc}, {{0, 0x02, {{0x81, kBulk}, {0x02, kBulk}}}}},                // not vendor-specific
        {{kPlc}, {{0, 0xFF, {{0x81, kBulk}, {0x82, kBulk}}}}},                // both pipes IN
        {{kPlc}, {{0, 0xFF, {{0x81, kInterrupt}, {0x02, kBulk}}}}},           // an interrupt pipe
        {{kPlc}, {{0, 0xFF, {{0x81, kBulk}, {0x02, kBulk}, {0x83, kBulk}}}}}, // three pipes
    };
    for (size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(ChooseUsbPlc({shapes[i]}, kPlc).empty());
    }
    EXPECT_TRUE(ChooseUsbPlc({}, kPlc).empty());
}

TEST(UsbDeviceId, ConfigIniNamesThePlcsDevice) {
    CommConfigFolder folder;
    EXPECT_EQ(ConfiguredUsbDeviceId(), kPlcFamilyUsbDeviceId);
    ProfileFile ini(ProgramFolder::File(QStringLiteral("config.ini")));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("USB"), QStringLiteral("VendorId"), QStringLiteral("0x04B4")));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("USB"), QStringLiteral("ProductId"), QStringLiteral("4100")));
    EXPECT_EQ(ConfiguredUsbDeviceId(), (UsbDeviceId{0x04B4, 4100}));
    // Ids no device can have fall back to the family's.
    ASSERT_TRUE(ini.WriteString(QStringLiteral("USB"), QStringLiteral("VendorId"), QStringLiteral("0")));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("USB"), QStringLiteral("ProductId"), QStringLiteral("0x10000")));
    EXPECT_EQ(ConfiguredUsbDeviceId(), kPlcFamilyUsbDeviceId);
}
