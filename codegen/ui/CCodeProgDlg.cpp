/*
 * Wires dialog template 199 to ask for a new user C file's name. The title depends on the kind,
 * and Cancel rejects. OK runs the name check, which either shows a refusal and keeps the dialog
 * open or stores the completed name and accepts.
 */
#include "codegen/ui/CCodeProgDlg.h"

#include "codegen/CCodeProg.h"
#include "codegen/NewCodeFileName.h"
#include "platform/PromptPort.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kNameEdit = 1045;
constexpr int kAddSourceCaption = 462;
constexpr int kAddHeaderCaption = 463;

} // namespace

CCodeProgDlg::CCodeProgDlg(ResourceLibrary& resources, qint32 kind, const CCodeProgCollection& files, QWidget* parent)
    : m_template(resources, kTemplateId, parent), m_kind(kind), m_files(files),
      m_edit(m_template.Control<QLineEdit>(kNameEdit)) {
    QDialog& dialog = m_template.Dialog();
    dialog.setWindowTitle(
        PromptPort::LoadString(kind == CCodeProg::SourceFile ? kAddSourceCaption : kAddHeaderCaption));
    QObject::connect(m_template.Control<QPushButton>(IDOK), &QPushButton::clicked, &dialog, [this] { OnOK(); });
    QObject::connect(m_template.Control<QPushButton>(IDCANCEL), &QPushButton::clicked, &dialog, &QDialog::reject);
}

void CCodeProgDlg::OnOK() {
    const NewCodeFileName checked = CheckNewCodeFileName(m_edit->text(), m_kind, m_files);
    // A nonzero refusal goes to MessageBox, and the focus returns to the edit so the name can be
    // corrected.
    if (checked.refusal != 0) {
        PromptPort::MessageBox(checked.refusal);
        m_edit->setFocus();
        return;
    }
    m_fileName = checked.name;
    // The edit shows the name as completed by the check, for example with its extension added.
    m_edit->setText(m_fileName);
    m_template.Dialog().accept();
}
