#pragma once
#include "platform/PromptResponder.h"

// Shows prompts with Qt's own message box and file dialog, the answer ids mapped to the Windows ones.
class QtPromptResponder final : public PromptResponder {
public:
    int MessageBox(const MessageBoxRequest& request) override;
    int RunModal(QDialog& dialog) override;
    QString ChooseFile(const FileDialogRequest& request) override;
};
