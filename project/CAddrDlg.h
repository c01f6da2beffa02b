#pragma once
#include <QString>
#include <memory>

class CAddrTypeTable;
class QAbstractSlider;
class QComboBox;
class QDialog;
class QLineEdit;
class QWidget;
class ResourceLibrary;

// The small address-input dialog (template 222): an area and an element number, checked against the area's
// range. The caller sets Address before DoModal and reads it back after OK.
class CAddrDlg {
public:
    static constexpr int kTemplateId = 222;
    static constexpr int kOutOfRangeTextId = 452;

    CAddrDlg(ResourceLibrary& resources, const CAddrTypeTable& addrTypes, QWidget* parent = nullptr);
    ~CAddrDlg();
    CAddrDlg(const CAddrDlg&) = delete;
    CAddrDlg& operator=(const CAddrDlg&) = delete;

    // The dialog's result, or -1 when the library has no such template.
    int DoModal();
    // Null when the library has no such template.
    QDialog* GetDialog() const { return m_dialog.get(); }

    QString Address;

private:
    void OnInitDialog();
    void OnOK();

    ResourceLibrary& m_resources;
    const CAddrTypeTable& m_addrTypes;
    std::unique_ptr<QDialog> m_dialog;
    QComboBox* m_type = nullptr;
    QLineEdit* m_number = nullptr;
    QAbstractSlider* m_upDown = nullptr;
};
