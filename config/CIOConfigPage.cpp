/*
 * Shows and edits the base unit's channel settings in a property grid. OnInitDialog creates the
 * grid in the template's frame, loads a copy of the I/O area and fills the grid from it. Each grid
 * edit is stored into that copy through ChannelBytes, and OnOK writes the copy. Layout, counts and
 * bytes are rebuilt on every call from the model and the hardware.
 */
#include "config/CIOConfigPage.h"

#include "config/ChannelGrid.h"
#include "config/ConfigPropList.h"
#include "platform/widgets/CBCGPPropList.h"
#include "platform/widgets/ResourceLibrary.h"
#include "project/CHardwareConfig.h"

#include <QFrame>

namespace {
constexpr int kGridFrameId = 1267;
} // namespace

CIOConfigPage::CIOConfigPage(ResourceLibrary& resources, CProjectManager& project, const ConfigPageRules& rules)
    : SystemConfigPage(resources, project, kTemplateId), m_rules(rules),
      m_texts([&resources](int id) { return resources.LoadString(id); }) {}

void CIOConfigPage::OnInitDialog() {
    m_propList = &CreateConfigPropList(*Control<QFrame>(kGridFrameId), Resources());
    m_area = IOConfigArea::Load(Block());
    BuildIOProperties();
    QObject::connect(m_propList, &CBCGPPropList::propertyChanged, m_propList,
                     [this](CBCGPProp* prop) { OnPropertyChanged(prop); });
}

ChannelLayout CIOConfigPage::Layout() const {
    return ChannelLayout::ForModel(ModelId(), m_rules);
}

IoCounts CIOConfigPage::Counts() const {
    const CHardwareConfig& hardware = Hardware();
    return {hardware.INPUT, hardware.OUTPUT, hardware.AINPUT, hardware.AOUTPUT};
}

ChannelBytes CIOConfigPage::Bytes() {
    return ChannelBytes(m_area.Bytes(), static_cast<int>(SystemConfigLayout::kIOConfigArea));
}

void CIOConfigPage::BuildIOProperties() {
    m_propList->RemoveAll();
    ChannelGrid::AddIoGroups(*m_propList, m_texts, Counts(), ModuleAddresses{}, Layout(), Bytes());
}

void CIOConfigPage::OnPropertyChanged(CBCGPProp* prop) {
    if (!prop)
        return;
    ChannelBytes bytes = Bytes();
    // Only the area copy changes here; nothing reaches the project before OnOK.
    ChannelGrid::StoreChange(*prop, Layout(), Counts(), bytes, m_texts);
}

void CIOConfigPage::OnOK() {
    WriteBack(m_area);
}
