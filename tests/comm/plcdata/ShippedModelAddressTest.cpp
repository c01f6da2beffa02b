// Every shipped model gives each element one Modbus address that every tool agrees on: the monitor, the
// forcing and the watch grids (through the model's address types), and the PLC data read, clear and write-back
// (through their fixed map).
#include "comm/UserDataElement.h"
#include "platform/ProgramFolder.h"
#include "project/CAddrTypeTable.h"
#include "project/CDeviceType.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <utility>
#include "tests/support/TestPaths.h"

namespace {

QString ElementName(const CAddrType& type, int32_t number, int32_t width) {
    return type.Prefix + QString::number(number) + (width == 1 ? QStringLiteral(" (bit)") : QString());
}

// Loads each model of the shipped catalog into the project in turn and hands it to `check`.
template <class Check> void ForEveryShippedModel(CProjectManager& project, Check check) {
    const ProgramFolder::ScopedOverride catalog(TestPaths::Source(u"/catalog"));
    ASSERT_TRUE(project.GetDeviceTypes().LoadDeviceTypes());
    ASSERT_GT(project.GetDeviceTypes().GetCount(), 0);
    for (int i = 0; i < project.GetDeviceTypes().GetCount(); ++i) {
        CDeviceType* model = project.GetDeviceTypes().GetAt(i);
        SCOPED_TRACE(model->Name.toStdString());
        project.SetCurrentModel(model);
        ASSERT_TRUE(project.GetConfigCollection().LoadSystemConfig(*model));
        check(project.GetConfigCollection().AddrTypeTable);
    }
}

TEST(ShippedModelAddresses, NoTwoElementsShareAnAddressInOneModbusArea) {
    CProjectManager project;
    const ProjectManagerScope current(&project);
    ForEveryShippedModel(project, [](const CAddrTypeTable& types) {
        std::map<std::pair<uint16_t, uint16_t>, QString> owners; // (area, address) -> element
        int shared = 0;
        for (const CAddrType* type : types.Records()) {
            for (int32_t n = type->MasterMinValue; n <= type->MasterMaxValue; ++n) {
                for (const int32_t width : {1, 16}) {
                    CModAddr element;
                    if (!element.SetElement(*type, n, width))
                        continue;
                    const QString name = ElementName(*type, n, width);
                    const auto [owner, added] = owners.emplace(std::pair(element.Area, element.Addr), name);
                    if (!added && ++shared <= 5)
                        ADD_FAILURE() << name.toStdString() << " and " << owner->second.toStdString()
                                      << " share address " << element.Addr << " of Modbus area " << element.Area;
                }
            }
        }
        EXPECT_EQ(shared, 0);
    });
}

TEST(ShippedModelAddresses, TheDataToolsReachTheElementsTheMonitorReaches) {
    // The elements of each area of the data tools, read as the monitor reads them, and the largest element of
    // its letter that the tools' map can name.
    const struct {
        UserDataArea area;
        const char* type;
        int32_t first;
        int32_t last;
        int32_t width;
        int32_t named;
    } areas[] = {
        {UserDataArea::M, "M0", 0, 2047, 1, 2047},  {UserDataArea::S, "S0", 0, 999, 1, 999},
        {UserDataArea::C16, "C0", 0, 199, 16, 255}, {UserDataArea::C32, "C0", 200, 255, 32, 255},
        {UserDataArea::D, "D0", 0, 4095, 16, 4095},
    };
    CProjectManager project;
    const ProjectManagerScope current(&project);
    ForEveryShippedModel(project, [&](const CAddrTypeTable& types) {
        for (const auto& area : areas) {
            SCOPED_TRACE(area.type);
            QString text = QString::fromLatin1(area.type);
            const CAddrType* type = types.FindAddrType(text);
            ASSERT_NE(type, nullptr);
            EXPECT_LE(type->MasterMaxValue, area.named) << "more elements than the map names";
            const int32_t last = std::min(type->MasterMaxValue, area.last);
            for (int32_t n = std::max(type->MasterMinValue, area.first); n <= last; ++n) {
                CModAddr watched;
                ASSERT_TRUE(watched.SetElement(*type, n, area.width)) << n;
                const std::optional<UserDataElement> tool = UserDataElement::Make(area.area, n);
                ASSERT_TRUE(tool) << n;
                ASSERT_EQ(UserDataRangeRefusal(types, area.area, n), 0) << n;
                ASSERT_EQ(tool->element.Addr, watched.Addr) << type->Prefix.toStdString() << n;
                ASSERT_EQ(tool->element.Area, watched.Area) << type->Prefix.toStdString() << n;
                ASSERT_EQ(tool->element.Count, watched.Count) << type->Prefix.toStdString() << n;
            }
        }
    });
}

} // namespace
