// Model loads over a working day: each load frees the records of the load before, except those still shared.
#include "platform/ProgramFolder.h"
#include "project/CAddrType.h"
#include "project/CConfigCollection.h"
#include "project/CDeviceTypeCollection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include "tests/support/HeapMemory.h"
#include "tests/support/TestPaths.h"

namespace {

constexpr int kModelId = 3360; // a model of the shipped catalog

qint64 BytesInUse() {
    return qint64(HeapBytesInUse());
}

// One model load, as opening or making a project does: the device catalog, then the model's catalogs.
void LoadModel(CDeviceTypeCollection& devices, CConfigCollection& catalogs) {
    ASSERT_TRUE(devices.LoadDeviceTypes());
    const CDeviceType* model = devices.FindDeviceType(kModelId);
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(catalogs.LoadSystemConfig(*model));
}

} // namespace

TEST(CatalogLifetimeTest, RepeatedLoadsKeepTheMemoryFlatAndWhatIsSharedValid) {
    const ProgramFolder::ScopedOverride builtProgram(TestPaths::BuiltProgram());
    CDeviceTypeCollection devices;
    CConfigCollection catalogs;
    const qint64 empty = BytesInUse();
    ASSERT_NO_FATAL_FAILURE(LoadModel(devices, catalogs));
    const qint64 oneLoad = BytesInUse() - empty;

    // What the first load leaves in use: the current model and an operand box's parameter type.
    const std::shared_ptr<const CDeviceType> current = devices.FindDeviceType(kModelId)->Share();
    const std::shared_ptr<const CParaType> operand = catalogs.LadderNodeTypeTable.FindLadderNodeType(1)->ShareParam(0);
    ASSERT_NE(operand, nullptr);

    // The allocator and the libraries settle their own caches over the first loads.
    for (int load = 0; load < 10; ++load)
        ASSERT_NO_FATAL_FAILURE(LoadModel(devices, catalogs));
    // A load that keeps what it replaced grows every window; a cache the allocator or a library
    // fills once grows only one, so the middle of three windows tells them apart.
    std::array<qint64, 3> growth{};
    for (qint64& window : growth) {
        const qint64 before = BytesInUse();
        for (int load = 0; load < 100; ++load)
            ASSERT_NO_FATAL_FAILURE(LoadModel(devices, catalogs));
        window = BytesInUse() - before;
    }
    std::sort(growth.begin(), growth.end());
    EXPECT_LT(growth[1], oneLoad / 4) << "one load takes " << oneLoad << " bytes; windows grew "
                                      << growth[0] << ", " << growth[1] << ", " << growth[2];

    EXPECT_NE(devices.FindDeviceType(kModelId), current.get());
    EXPECT_EQ(current->ID, kModelId);
    ASSERT_FALSE(operand->AddrTypes.empty());
    EXPECT_EQ(operand->AddrTypes.front()->Prefix, QStringLiteral("X"));
}
