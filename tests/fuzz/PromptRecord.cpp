/*
 * Answers prompts as the header's cautious user: each message box is recorded, then answered by
 * answerBox if set, else by MessageBoxEscapeAnswer for its style.
 */
#include "tests/fuzz/PromptRecord.h"

int PromptRecord::MessageBox(const MessageBoxRequest& request) {
    m_boxes.append({request.text, request.style});
    return answerBox ? answerBox(request) : MessageBoxEscapeAnswer(request.style);
}

int PromptRecord::RunModal(QDialog& dialog) {
    // 0: rejected.
    return driveDialog ? driveDialog(dialog) : 0;
}

QString PromptRecord::ChooseFile(const FileDialogRequest&) {
    ++m_fileDialogs;
    return chosenFile;
}
