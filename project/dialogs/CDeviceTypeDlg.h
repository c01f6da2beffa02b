#pragma once
#include "platform/widgets/TemplateDialog.h"

class CDeviceType;
class CDeviceTypeCollection;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class ResourceLibrary;

// The model selection dialog (template 197): the catalog's models in catalog order with the chosen one's
// description. OK stays disabled while there is no model to choose, so IDOK always comes with a model.
class CDeviceTypeDlg {
public:
    static constexpr int kTemplateId = 197;

    // current: the project's model, preselected; null selects the first.
    CDeviceTypeDlg(ResourceLibrary& resources, const CDeviceTypeCollection& catalog, const CDeviceType* current,
                   QWidget* parent = nullptr);

    // IDOK or IDCANCEL. After IDOK the caller makes GetDeviceType() the project's model and sets the project's
    // modified flag, once the new project, import or model change that asked for it goes ahead.
    int DoModal() { return m_template.DoModal(); }
    CDeviceType* GetDeviceType() const;

private:
    // Combo box items and catalog records share their order.
    CDeviceType* ModelAt(int index) const;
    void OnSelectionChange(int index);

    TemplateDialog m_template;
    const CDeviceTypeCollection& m_catalog;
    QComboBox* m_models;
    QPlainTextEdit* m_description;
    QPushButton* m_ok;
};
