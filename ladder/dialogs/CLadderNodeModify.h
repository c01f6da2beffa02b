#pragma once
#include "platform/widgets/TemplateDialog.h"

#include <QString>

class CAddrTypeTable;
class CSymbolTableCollection;
class QComboBox;
class QLineEdit;
class ResourceLibrary;

// Defines a user symbol for a name typed into an operand (template 247): address, symbol and comment go into
// the first empty row of the chosen user table. Without a user table one is made before the dialog shows.
class CLadderNodeModify {
public:
    static constexpr int kTemplateId = 247;

    CLadderNodeModify(ResourceLibrary& resources, const QString& symbol, CSymbolTableCollection& tables,
                      const CAddrTypeTable& addrTypes, QWidget* parent = nullptr);

    // IDOK when a symbol was defined, else IDCANCEL.
    int DoModal();
    // After OK the defined address (upper case), which replaces the typed text; empty when cancelled.
    const QString& GetAddress() const { return m_addressText; }

private:
    void OnInitDialog();
    void OnOK();
    // The refusal of the entries (a string id), or 0.
    int CheckEntries(const QString& address, const QString& symbol) const;

    TemplateDialog m_template;
    CSymbolTableCollection& m_tables;
    const CAddrTypeTable& m_addrTypes;
    QLineEdit* m_address;
    QLineEdit* m_symbol;
    QLineEdit* m_comment;
    QComboBox* m_table;
    QString m_addressText;
};
