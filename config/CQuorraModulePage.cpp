/*
 * Edits the expansion-bus slot table. OnInitDialog loads a copy, lists the catalog modules whose
 * IDs it holds, and wires the buttons, list and grid. m_modules stays parallel to the list rows,
 * and each row change rebuilds the grid for that bus position. Grid edits go into the copy's
 * channel bytes at the row's position. OnOK rewrites each slot's identification from m_modules,
 * replaces the slots past its end and writes the copy.
 */
#include "config/CQuorraModulePage.h"

#include "config/CQuorraModuleDlg.h"
#include "config/ChannelGrid.h"
#include "config/ConfigPropList.h"
#include "config/ResourceText.h"
#include "platform/widgets/CBCGPProp.h"
#include "platform/widgets/CBCGPPropList.h"
#include "platform/PromptPort.h"
#include "platform/widgets/ResourceLibrary.h"
#include "project/CHardwareConfig.h"

#include <QFrame>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr int kModuleListId = 1048;
constexpr int kGridFrameId = 1267;
constexpr int kAddButtonId = 1264;
constexpr int kDeleteButtonId = 1265;
constexpr int kInsertButtonId = 1266;
constexpr int kModuleIdText = 480;
constexpr int kAddLimitText = 507;
constexpr int kInsertLimitText = 508;
constexpr int kUnknownModuleText = 940;

// SlotChannels adds kSize per position: position 2 starts at this offset plus twice kSize.
constexpr std::size_t kChannelBytesOffset = 2 + ModuleSlotRecord::kIdentificationSize; // in the table, slot 0

} // namespace

CQuorraModulePage::CQuorraModulePage(ResourceLibrary& resources, CProjectManager& project, const ConfigPageRules& rules)
    : SystemConfigPage(resources, project, kTemplateId), m_rules(rules),
      m_texts([&resources](int id) { return resources.LoadString(id); }) {}

void CQuorraModulePage::OnInitDialog() {
    m_list = Control<QListWidget>(kModuleListId);
    m_propList = &CreateConfigPropList(*Control<QFrame>(kGridFrameId), Resources());
    m_slots = ModuleSlotTable::Load(Block());
    FillModuleList();
    const bool catalogEmpty = Hardware().QuorraModules.IsEmpty();
    const std::pair<int, void (CQuorraModulePage::*)()> buttons[] = {
        {kAddButtonId, &CQuorraModulePage::OnAddModule},
        {kInsertButtonId, &CQuorraModulePage::OnInsertModule},
        {kDeleteButtonId, &CQuorraModulePage::OnDeleteModule}};
    // Not a structured binding: clang before 16 cannot capture one.
    for (const auto& button : buttons) {
        auto* control = Control<QPushButton>(button.first);
        // With an empty catalog the dialog would have nothing to offer, so all three buttons are
        // disabled.
        control->setEnabled(!catalogEmpty);
        QObject::connect(control, &QPushButton::clicked, m_list,
                         [this, handler = button.second] { (this->*handler)(); });
    }
    QObject::connect(m_list, &QListWidget::currentRowChanged, m_list, [this] { BuildModuleProperties(); });
    QObject::connect(m_propList, &CBCGPPropList::propertyChanged, m_propList,
                     [this](CBCGPProp* prop) { OnPropertyChanged(prop); });
}

void CQuorraModulePage::FillModuleList() {
    m_list->clear();
    m_modules.clear();
    // A zero marker means the table holds no stored slots, so the list stays empty.
    if (m_slots.Marker() == 0)
        return;
    for (int k = 0; k < ModuleSlotTable::kSlotCount; ++k) {
        const int16_t id = m_slots.Record(k).ID();
        // The first ID of zero or less ends the list; slots after it are ignored.
        if (id <= 0)
            break;
        if (const CQuorraModule* module = Hardware().QuorraModules.Find(id)) {
            // An unknown module is skipped, so later modules move up a position and take that
            // position's channel bytes.
            InsertEntry(static_cast<int>(m_modules.size()), *module);
        } else {
            // The module leaves the list, and OK drops it from the table: the user should know.
            PromptPort::MessageBox(WithNumber(Resources().LoadString(kUnknownModuleText), id), MB_OK | MB_ICONWARNING);
        }
    }
}

void CQuorraModulePage::InsertEntry(int position, const CQuorraModule& module) {
    m_list->insertItem(position, module.Name);
    m_modules.insert(m_modules.begin() + position, &module);
}

void CQuorraModulePage::Select(int position) {
    {
        // Blocking the signal makes BuildModuleProperties run exactly once, even when the row does
        // not change.
        const QSignalBlocker quiet(m_list);
        m_list->setCurrentRow(position);
    }
    BuildModuleProperties();
}

ChannelBytes CQuorraModulePage::SlotChannels(int position) {
    const std::size_t offset = kChannelBytesOffset + ModuleSlotRecord::kSize * static_cast<std::size_t>(position);
    // A view into m_slots, so grid edits land in the page's copy.
    return ChannelBytes(m_slots.Bytes().subspan(offset, ModuleSlotRecord::kChannelCount), 0);
}

void CQuorraModulePage::BuildModuleProperties() {
    m_propList->RemoveAll();
    const int position = m_list->currentRow();
    if (position >= 0 && position < static_cast<int>(m_modules.size())) {
        const CHardwareConfig& hardware = Hardware();
        std::vector<IoCounts> counts;
        for (const CQuorraModule* module : m_modules)
            counts.push_back(module->Counts());
        // The first addresses come from the base unit's counts and the counts of the modules in
        // bus order.
        const ModuleAddresses first =
            AllocateModuleAddresses(counts, static_cast<std::size_t>(position),
                                    {hardware.INPUT, hardware.OUTPUT, hardware.AINPUT, hardware.AOUTPUT});
        const CQuorraModule& module = *m_modules[static_cast<std::size_t>(position)];
        const QString moduleId = Resources().LoadString(kModuleIdText);
        // The read-only first row shows the 1-based bus position, not the module ID.
        auto idItem = std::make_unique<CBCGPProp>(moduleId, QString::number(position + 1), moduleId);
        idItem->AllowEdit(false);
        m_propList->AddProperty(std::move(idItem));
        const ChannelLayout layout = ChannelLayout::ForModule(module.ID, m_rules);
        ChannelBytes channels = SlotChannels(position);
        // The fixes are applied to the slot bytes before the grid reads them.
        layout.ApplyShowFixes(module.AINPUT, channels, m_texts);
        ChannelGrid::AddIoGroups(*m_propList, m_texts, module.Counts(), first, layout, channels);
    }
    // This also runs when no row is selected, leaving the grid empty.
    m_propList->ExpandAll();
}

void CQuorraModulePage::OnPropertyChanged(CBCGPProp* prop) {
    const int position = m_list->currentRow();
    if (!prop || position < 0 || position >= static_cast<int>(m_modules.size()))
        return;
    const CQuorraModule& module = *m_modules[static_cast<std::size_t>(position)];
    ChannelBytes channels = SlotChannels(position);
    ChannelGrid::StoreChange(*prop, ChannelLayout::ForModule(module.ID, m_rules), module.Counts(), channels, m_texts);
}

const CQuorraModule* CQuorraModulePage::ChooseModule() {
    CQuorraModuleDlg dialog(Resources(), Hardware().QuorraModules, GetWidget());
    return dialog.DoModal() == IDOK ? dialog.GetModule() : nullptr;
}

void CQuorraModulePage::OnAddModule() {
    // The limit is checked before the dialog opens, so a full list never shows it.
    if (static_cast<int>(m_modules.size()) >= kMaxModules) {
        PromptPort::MessageBox(kAddLimitText, MB_OK);
        return;
    }
    if (const CQuorraModule* module = ChooseModule()) {
        InsertEntry(static_cast<int>(m_modules.size()), *module);
        Select(static_cast<int>(m_modules.size()) - 1);
    }
}

void CQuorraModulePage::OnInsertModule() {
    if (static_cast<int>(m_modules.size()) >= kMaxModules) {
        PromptPort::MessageBox(kInsertLimitText, MB_OK);
        return;
    }
    if (const CQuorraModule* module = ChooseModule()) {
        const int selected = m_list->currentRow();
        // Inserts before the selected row; without a selection the module is appended.
        const int position = selected >= 0 ? selected : static_cast<int>(m_modules.size());
        InsertEntry(position, *module);
        Select(position);
    }
}

void CQuorraModulePage::OnDeleteModule() {
    const int selected = m_list->currentRow();
    if (selected < 0) {
        // Without a selection nothing is deleted; the grid is only rebuilt.
        BuildModuleProperties();
        return;
    }
    {
        const QSignalBlocker quiet(m_list);
        delete m_list->takeItem(selected);
    }
    m_modules.erase(m_modules.begin() + selected);
    const int count = static_cast<int>(m_modules.size());
    // Keeps the same index or moves to the new last row: deleting row 2 of 3 selects row 1, and
    // deleting the only row selects -1 and empties the grid.
    Select(selected < count ? selected : count - 1);
}

void CQuorraModulePage::StoreModuleSlots() {
    m_slots.SetMarker(ModuleSlotTable::kStoredMarker);
    for (int k = 0; k < ModuleSlotTable::kSlotCount; ++k) {
        // Slots past the list get a default record in place of what they held.
        ModuleSlotRecord record;
        if (k < static_cast<int>(m_modules.size())) {
            const CQuorraModule& module = *m_modules[static_cast<std::size_t>(k)];
            // Starting from the slot's own record keeps its channel bytes at this bus position;
            // only the identification and counts are replaced.
            record = m_slots.Record(k);
            record.SetID(static_cast<int16_t>(module.ID));
            record.SetFirmVersion(static_cast<int16_t>(module.FirmVersion));
            record.SetINPUT(static_cast<uint8_t>(module.INPUT));
            record.SetOUTPUT(static_cast<uint8_t>(module.OUTPUT));
            record.SetAINPUT(static_cast<uint8_t>(module.AINPUT));
            record.SetAOUTPUT(static_cast<uint8_t>(module.AOUTPUT));
        }
        m_slots.SetRecord(k, record);
    }
}

void CQuorraModulePage::OnOK() {
    // The slots must be rebuilt from the list before the copy is written.
    StoreModuleSlots();
    WriteBack(m_slots);
}
