#pragma once
#include "platform/widgets/TemplateDialog.h"

#include <QString>

class CSymbolTable;
class CSymbolTableCollection;
class QLineEdit;
class ResourceLibrary;

// Names a new user symbol table or gives one a new name (template 243). The name is refused when empty, when it
// holds a character symbol names may not hold or a blank, and when another table of the project has it.
class CAddUserTableDlg {
public:
    static constexpr int kTemplateId = 243;

    // `renamed` is the table being renamed, null for a new table.
    CAddUserTableDlg(ResourceLibrary& resources, const CSymbolTableCollection& tables, const CSymbolTable* renamed,
                     QWidget* parent = nullptr);

    // IDOK or IDCANCEL.
    int DoModal();
    // The confirmed name; empty after Cancel.
    const QString& GetName() const { return m_name; }

private:
    void OnOK();
    // The id of the refusal text, or 0.
    int Refusal() const;

    TemplateDialog m_template;
    const CSymbolTableCollection& m_tables;
    const CSymbolTable* m_renamed;
    QLineEdit* m_edit;
    QString m_name;
};
