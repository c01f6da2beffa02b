/*
 * Each round builds a new dialog; only Cancel or an accepted password leaves the loop, so the
 * caller gets false only on Cancel.
 */
#include "shell/PasswordPrompt.h"

#include "platform/PromptPort.h"
#include "project/dialogs/CPasswordDlg.h"
#include "shell/ProjectCommandStrings.h"

bool AskForPassword(ResourceLibrary& resources, QWidget* parent, const std::function<bool(const QString&)>& check) {
    for (;;) {
        CPasswordDlg dialog(resources, parent);
        if (dialog.DoModal() != IDOK)
            return false;
        if (check(dialog.GetPassword()))
            return true;
        PromptPort::MessageBox(ProjectCommandStrings::kWrongPassword);
    }
}
