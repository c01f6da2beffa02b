#pragma once
#include "platform/widgets/TemplateDialog.h"

class CQuorraModule;
class CQuorraModuleTable;
class QComboBox;

// The module choice of the bus-module page (template 224): the model's module types in a drop-down list, the
// first chosen at the start.
class CQuorraModuleDlg {
public:
    static constexpr int kTemplateId = 224;

    CQuorraModuleDlg(ResourceLibrary& resources, const CQuorraModuleTable& modules, QWidget* parent = nullptr);

    // IDOK or IDCANCEL.
    int DoModal();
    // The module chosen with OK; null after Cancel or when the list offered none.
    const CQuorraModule* GetModule() const { return m_module; }

private:
    void OnInitDialog();
    void OnClickedOK();

    const CQuorraModuleTable& m_modules;
    TemplateDialog m_template;
    QComboBox* m_combo;
    const CQuorraModule* m_module = nullptr;
};
