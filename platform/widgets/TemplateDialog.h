#pragma once
#include "platform/widgets/TemplateControl.h"

#include <QDialog>
#include <QPointer>

class ResourceLibrary;

// A modal dialog built from a template of the resource library, with its controls found by id. A template or
// control the library lacks leaves the dialog incomplete: it is then never shown and counts as cancelled.
class TemplateDialog {
public:
    TemplateDialog(ResourceLibrary& resources, int templateId, QWidget* parent);
    ~TemplateDialog();
    TemplateDialog(const TemplateDialog&) = delete;
    TemplateDialog& operator=(const TemplateDialog&) = delete;

    QDialog& Dialog() const { return *m_dialog; }

    // The control "c<id>"; a hidden stand-in when the template has none, so callers need no null checks.
    template <class T> T* Control(int id) {
        return TemplateControl::Find<T>(
            *m_dialog, id, [this](const QString& name) { MarkIncomplete(QStringLiteral("control ") + name); });
    }

    // Runs the dialog through the prompt port: IDOK when it was accepted, else IDCANCEL.
    int DoModal();

private:
    void MarkIncomplete(const QString& what);

    int m_templateId;
    // The parent may delete the dialog first.
    QPointer<QDialog> m_dialog;
    bool m_complete = true;
};
