#pragma once
#include "platform/PromptPort.h"

#include <QList>
#include <QString>
#include <functional>

// Prompts as a cautious user answers them, recorded: No to questions, OK to messages, Cancel to dialogs, or what
// the target scripts. It is the installed responder while it exists. Its methods run on the GUI thread.
class PromptRecord final : public PromptResponder {
public:
    struct Box {
        QString text;
        unsigned style = 0;
    };

    PromptRecord() : m_installation(this) {}
    PromptRecord(const PromptRecord&) = delete;
    PromptRecord& operator=(const PromptRecord&) = delete;

    const QList<Box>& Boxes() const { return m_boxes; }
    // Whether the last box shown has this text (a string id's).
    bool LastBoxIs(const QString& text) const { return !m_boxes.isEmpty() && m_boxes.last().text == text; }
    int FileDialogs() const { return m_fileDialogs; }

    // The path every file dialog answers (empty: Cancel).
    QString chosenFile;
    // Answers message boxes in place of the cautious user.
    std::function<int(const MessageBoxRequest&)> answerBox;
    // Drives modal dialogs and returns their result; without it they are rejected.
    std::function<int(QDialog&)> driveDialog;

    int MessageBox(const MessageBoxRequest& request) override;
    int RunModal(QDialog& dialog) override;
    QString ChooseFile(const FileDialogRequest& request) override;

private:
    QList<Box> m_boxes;
    int m_fileDialogs = 0;
    PromptPort::ScopedResponder m_installation;
};
