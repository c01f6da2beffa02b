#pragma once
#include "platform/widgets/TemplateDialog.h"

#include <QString>
#include <cstdint>

class CAddrType;
class CAddrTypeTable;
class QComboBox;
class QLineEdit;
class ResourceLibrary;

// The batch-watch dialog (template 220): a run of consecutive addresses of one area, with the width and data
// type their watch rows get. The results are valid after IDOK.
class CStatusNodeDlg {
public:
    static constexpr int kTemplateId = 220;

    CStatusNodeDlg(ResourceLibrary& resources, const CAddrTypeTable& addrTypes, QWidget* parent = nullptr);

    // IDOK or IDCANCEL.
    int DoModal();

    int32_t Count = 0;
    // The first element's number.
    int32_t StartAddress = 0;
    QString Prefix;
    int32_t Width = 0;
    int32_t DataType = 0;
    const CAddrType* AddrType = nullptr;

private:
    void OnInitDialog();
    void OnTypeChanged();
    void OnDataTypeChanged();
    void OnWidthChanged();
    void OnOK();
    static void Select(QComboBox* combo, int32_t value);

    const CAddrTypeTable& m_addrTypes;
    TemplateDialog m_template;
    QComboBox* m_type;
    QLineEdit* m_start;
    QComboBox* m_width;
    QComboBox* m_dataType;
    QLineEdit* m_count;
};
