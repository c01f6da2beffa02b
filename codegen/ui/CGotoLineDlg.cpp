/*
 * Asks for a line number: DoModal puts the stored number into the edit with its text selected, and
 * OK closes the dialog only once the trimmed text reads as an integer, which GetLineNumber then
 * returns.
 */
#include "codegen/ui/CGotoLineDlg.h"

#include "platform/PromptPort.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kLineEdit = 1251;
constexpr int kEnterAnInteger = 61712;

} // namespace

CGotoLineDlg::CGotoLineDlg(ResourceLibrary& resources, QWidget* parent)
    : m_template(resources, kTemplateId, parent), m_edit(m_template.Control<QLineEdit>(kLineEdit)) {
    QDialog& dialog = m_template.Dialog();
    QObject::connect(m_template.Control<QPushButton>(IDOK), &QPushButton::clicked, &dialog, [this] { OnOK(); });
    QObject::connect(m_template.Control<QPushButton>(IDCANCEL), &QPushButton::clicked, &dialog, &QDialog::reject);
}

int CGotoLineDlg::DoModal() {
    m_edit->setText(QString::number(m_lineNumber));
    m_edit->selectAll();
    m_edit->setFocus();
    return m_template.DoModal();
}

void CGotoLineDlg::OnOK() {
    bool isInteger = false;
    // Trimmed first, so " 12 " reads as 12, while "12a", an empty field or a number beyond the int
    // range fails; zero and negative numbers pass.
    const int line = m_edit->text().trimmed().toInt(&isInteger);
    if (!isInteger) {
        PromptPort::MessageBox(kEnterAnInteger, MB_OK | MB_ICONWARNING);
        m_edit->selectAll();
        m_edit->setFocus();
        return;
    }
    m_lineNumber = line;
    m_template.Dialog().accept();
}
