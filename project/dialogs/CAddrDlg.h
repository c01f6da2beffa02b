#pragma once
#include "platform/widgets/TemplateDialog.h"

#include <QString>

class CAddrTypeTable;
class QAbstractSlider;
class QComboBox;
class QLineEdit;
class ResourceLibrary;

// The small address-input dialog (template 222): an area and an element number, checked against the area's
// range. The caller sets Address before DoModal and reads it back after IDOK.
class CAddrDlg {
public:
    static constexpr int kTemplateId = 222;

    CAddrDlg(ResourceLibrary& resources, const CAddrTypeTable& addrTypes, QWidget* parent = nullptr);

    // IDOK or IDCANCEL.
    int DoModal();

    QString Address;

private:
    void OnInitDialog();
    void OnOK();

    const CAddrTypeTable& m_addrTypes;
    TemplateDialog m_template;
    QComboBox* m_type;
    QLineEdit* m_number;
    QAbstractSlider* m_upDown; // null when the template's up-down control is no slider
};
