#pragma once
#include "config/ChannelTexts.h"
#include "config/ConfigPageRules.h"
#include "config/SystemConfigPage.h"
#include "config/model/ModuleSlotTable.h"

#include <vector>

class CBCGPProp;
class CBCGPPropList;
class CQuorraModule;
class ChannelBytes;
class QListWidget;

// The expansion-bus module page (template 223): the list of up to eight modules in bus order, chosen from the
// model's module catalog, and a property grid with the addresses and analog channel settings of the selected
// one. The channel bytes belong to the bus position: adding, inserting and deleting move only the modules'
// identifications. OK writes the page's copy of the slot table back.
class CQuorraModulePage : public SystemConfigPage {
public:
    static constexpr int kTemplateId = 223;
    static constexpr int kMaxModules = ModuleSlotTable::kSlotCount;

    CQuorraModulePage(ResourceLibrary& resources, CProjectManager& project, const ConfigPageRules& rules);

    void OnOK() override;

protected:
    void OnInitDialog() override;

private:
    void FillModuleList();
    void BuildModuleProperties();
    void OnPropertyChanged(CBCGPProp* prop);
    void OnAddModule();
    void OnInsertModule();
    void OnDeleteModule();
    // Runs the module dialog; null unless a module was chosen with OK.
    const CQuorraModule* ChooseModule();
    void InsertEntry(int position, const CQuorraModule& module);
    void Select(int position);
    // The channel bytes of the slot at the position in the page's copy.
    ChannelBytes SlotChannels(int position);
    void StoreModuleSlots();

    const ConfigPageRules& m_rules;
    ChannelTexts m_texts;
    QListWidget* m_list = nullptr;
    CBCGPPropList* m_propList = nullptr;
    // The catalog module of each list entry, in list order.
    std::vector<const CQuorraModule*> m_modules;
    ModuleSlotTable m_slots;
};
