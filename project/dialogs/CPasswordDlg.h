#pragma once
#include "platform/widgets/TemplateDialog.h"

#include <QString>

class QLineEdit;
class ResourceLibrary;

// The one password prompt (template 230): protected program units and user instructions, and the upload of
// a project from the PLC. IDOK comes only with a password of 1 to 16 characters, which the caller then reads.
// It lives on the GUI thread: a worker creates, runs and reads it inside one GuiThread::Send.
class CPasswordDlg {
public:
    static constexpr int kTemplateId = 230;
    static constexpr int kMaxLength = 16;

    explicit CPasswordDlg(ResourceLibrary& resources, QWidget* parent = nullptr);

    // IDOK or IDCANCEL.
    int DoModal() { return m_template.DoModal(); }
    QString GetPassword() const { return m_password; }

private:
    void OnOK();

    TemplateDialog m_template;
    QLineEdit* m_edit;
    QString m_password;
};
