/*
 * Asks for a symbol table name and checks it on OK. Blanks, characters that symbol names may not
 * hold, and the names of the project's other tables are refused, though a table being renamed may
 * keep its own name. OnOK stores the text in m_name before Refusal reads it. DoModal empties
 * m_name unless the result is IDOK.
 */
#include "project/symboleditor/CAddUserTableDlg.h"

#include "platform/PromptPort.h"
#include "project/CSymbolTableCollection.h"
#include "project/NameText.h"
#include "project/SymbolEditorStrings.h"

#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

using namespace SymbolEditorStrings;

namespace {
constexpr int kNameEditId = 1308;
}

CAddUserTableDlg::CAddUserTableDlg(ResourceLibrary& resources, const CSymbolTableCollection& tables,
                                   const CSymbolTable* renamed, QWidget* parent)
    : m_template(resources, kTemplateId, parent), m_tables(tables), m_renamed(renamed),
      m_edit(m_template.Control<QLineEdit>(kNameEditId)) {
    m_edit->setFocus();
    QDialog& dialog = m_template.Dialog();
    QObject::connect(m_template.Control<QPushButton>(IDOK), &QPushButton::clicked, &dialog, [this] { OnOK(); });
    QObject::connect(m_template.Control<QPushButton>(IDCANCEL), &QPushButton::clicked, &dialog, &QDialog::reject);
}

int CAddUserTableDlg::DoModal() {
    const int result = m_template.DoModal();
    if (result != IDOK)
        m_name.clear();
    return result;
}

int CAddUserTableDlg::Refusal() const {
    if (m_name.isEmpty())
        return kTableNameEmpty;
    // The checks run in order, so an empty name gets the empty-name text, never the character
    // text.
    if (!IsValidNameText(m_name) || std::any_of(m_name.begin(), m_name.end(), [](QChar c) { return c.isSpace(); }))
        return kTableNameCharacter;
    for (const CSymbolTable* table : m_tables.GetTables()) {
        // A table keeps its own name when renamed to it.
        if (table->Name() == m_name && !(m_renamed && m_renamed->Name() == m_name))
            return kTableNameTaken;
    }
    return 0;
}

void CAddUserTableDlg::OnOK() {
    m_name = m_edit->text();
    const int refusal = Refusal();
    if (refusal == 0) {
        m_template.Dialog().accept();
        return;
    }
    PromptPort::MessageBox(refusal);
    // After a character refusal the edit is emptied. After a taken name it gets back the renamed
    // table's name, or is emptied for a new table.
    if (refusal == kTableNameCharacter)
        m_name.clear();
    else if (refusal == kTableNameTaken)
        m_name = m_renamed ? m_renamed->Name() : QString();
    m_edit->setText(m_name);
    m_edit->setFocus();
}
