/*
 * Loads the dialog from the resource library and falls back to an empty QDialog when the template
 * yields none. Anything missing stops it from running.
 */
#include "platform/widgets/TemplateDialog.h"

#include "platform/PromptPort.h"
#include "platform/widgets/ResourceLibrary.h"

TemplateDialog::TemplateDialog(ResourceLibrary& resources, int templateId, QWidget* parent) : m_templateId(templateId) {
    QWidget* loaded = resources.LoadDialog(templateId);
    m_dialog = qobject_cast<QDialog*>(loaded);
    if (!m_dialog) {
        delete loaded;
        m_dialog = new QDialog;
        MarkIncomplete(QStringLiteral("its template"));
    }
    // Passing the flags keeps it a window, since setParent alone would reset them.
    if (parent)
        m_dialog->setParent(parent, m_dialog->windowFlags());
}

TemplateDialog::~TemplateDialog() {
    // Null once the parent deleted the dialog, and deleting null does nothing.
    delete m_dialog.data();
}

int TemplateDialog::DoModal() {
    if (!m_complete || !m_dialog)
        return IDCANCEL;
    return PromptPort::RunModal(*m_dialog) == QDialog::Accepted ? IDOK : IDCANCEL;
}

void TemplateDialog::MarkIncomplete(const QString& what) {
    // Only the first missing item is reported.
    if (m_complete)
        qWarning("Dialog %d is not shown: the resource library lacks %s", m_templateId, qPrintable(what));
    m_complete = false;
}
