/*
 * Asks for a row count, proposing a selected "10" so that typing replaces it, and accepts only a
 * count from 0 to kMaxCount.
 */
#include "project/symboleditor/CMulSymbolDlg.h"

#include "platform/Crt32.h"
#include "platform/PromptPort.h"
#include "project/SymbolEditorStrings.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kCountEditId = 1307;
}

CMulSymbolDlg::CMulSymbolDlg(ResourceLibrary& resources, QWidget* parent)
    : m_template(resources, kTemplateId, parent), m_edit(m_template.Control<QLineEdit>(kCountEditId)) {
    m_edit->setMaxLength(kMaxTextLength);
    m_edit->setText(QStringLiteral("10"));
    m_edit->selectAll();
    m_edit->setFocus();
    QDialog& dialog = m_template.Dialog();
    QObject::connect(m_template.Control<QPushButton>(IDOK), &QPushButton::clicked, &dialog, [this] { OnOK(); });
    QObject::connect(m_template.Control<QPushButton>(IDCANCEL), &QPushButton::clicked, &dialog, &QDialog::reject);
}

// Any result but IDOK leaves GetCount at 0.
int CMulSymbolDlg::DoModal() {
    const int result = m_template.DoModal();
    if (result != IDOK)
        m_count = 0;
    return result;
}

void CMulSymbolDlg::OnOK() {
    // The leading decimal number of the text, as atoi reads it.
    const int32_t count = Crt32::AToI(m_edit->text());
    // Text without a leading number reads as 0 and is accepted. "-3" gets the negative-count text
    // and "200000" gets the too-large text with kMaxCount filled in; in both cases the dialog
    // stays open with the focus on the edit.
    if (count < 0 || count > kMaxCount) {
        PromptPort::MessageBox(count < 0
                                   ? PromptPort::LoadString(SymbolEditorStrings::kNegativeRowCount)
                                   : PromptPort::LoadString(SymbolEditorStrings::kRowCountTooLarge).arg(kMaxCount),
                               MB_OK);
        m_edit->setFocus();
        return;
    }
    m_count = count;
    m_template.Dialog().accept();
}
