/*
 * Prompts for a password in a masked field of at most kMaxLength characters and keeps it only when
 * OK passes its check.
 */
#include "project/dialogs/CPasswordDlg.h"

#include "platform/PromptPort.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kEditId = 1292;
constexpr int kEmptyPasswordText = 564;
} // namespace

CPasswordDlg::CPasswordDlg(ResourceLibrary& resources, QWidget* parent)
    : m_template(resources, kTemplateId, parent), m_edit(m_template.Control<QLineEdit>(kEditId)) {
    m_edit->setEchoMode(QLineEdit::Password);
    m_edit->setMaxLength(kMaxLength);
    m_edit->setFocus();
    QDialog& dialog = m_template.Dialog();
    QObject::connect(m_template.Control<QPushButton>(IDOK), &QPushButton::clicked, &dialog, [this] { OnOK(); });
    QObject::connect(m_template.Control<QPushButton>(IDCANCEL), &QPushButton::clicked, &dialog, &QDialog::reject);
}

// An empty entry gets a message, and the dialog stays open with the focus back in the field.
// m_password is set only on acceptance, so it stays empty after Cancel.
void CPasswordDlg::OnOK() {
    if (m_edit->text().isEmpty()) {
        PromptPort::MessageBox(kEmptyPasswordText);
        m_edit->setFocus();
        return;
    }
    m_password = m_edit->text();
    m_template.Dialog().accept();
}
