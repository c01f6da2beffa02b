#pragma once
#include "platform/PromptPort.h"

#include <QList>
#include <deque>
#include <functional>
#include <variant>

// What a prompt showed, as a test checks it.
struct ShownPrompt {
    enum class Kind { MessageBox, Dialog, FileDialog };
    Kind kind = Kind::MessageBox;
    QString text;
    // Message box caption, dialog window title or file dialog title.
    QString caption;
    unsigned style = 0;
    // Dialogs: the class name of the dialog.
    QString dialogClass;
    FileDialogMode fileMode = FileDialogMode::Open;
    QString filter;
    QString defaultExtension;
    QString startPath;
    bool overwritePrompt = false;

    unsigned Buttons() const { return MessageBoxButtons(style); }
    unsigned Icon() const { return MessageBoxIcon(style); }
};

// Answers prompts from a script and records every prompt shown. While it exists it is the installed responder
// (the previous one comes back after). A prompt without a scripted answer fails the test and is answered as if
// the user had closed it; script left unused when it is destroyed fails the test too.
// Its methods run on the GUI thread (the prompt port calls them there), where tests read the record.
class ScriptedPrompts final : public PromptResponder {
public:
    using MessageBoxScript = std::function<int(const MessageBoxRequest&)>;
    using DialogScript = std::function<void(QDialog&)>;
    using FileScript = std::function<QString(const FileDialogRequest&)>;

    ScriptedPrompts();
    ~ScriptedPrompts() override;
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    // The next message box gets this answer, or the callback's.
    void AnswerMessageBox(int answer);
    void AnswerMessageBox(MessageBoxScript script);
    // Message boxes that come while no answer is scripted get the callback's answer (empty: they fail the test).
    void AnswerOtherMessageBoxes(MessageBoxScript script) { m_otherMessageBoxes = std::move(script); }
    // The next modal dialog is shown, in front, and handed to the callback, which may fill it and accept or reject
    // it; one still open afterwards is closed as rejected.
    void DriveDialog(DialogScript script);
    // The next modal dialog returns this result without being shown.
    void AnswerDialog(int result);
    // The next file dialog returns this path (empty: Cancel), or the callback's.
    void AnswerFileDialog(const QString& path);
    void AnswerFileDialog(FileScript script);

    const QList<ShownPrompt>& Shown() const { return m_shown; }
    int Unanswered() const;

    int MessageBox(const MessageBoxRequest& request) override;
    int RunModal(QDialog& dialog) override;
    QString ChooseFile(const FileDialogRequest& request) override;

private:
    std::deque<MessageBoxScript> m_messageBoxes;
    MessageBoxScript m_otherMessageBoxes;
    std::deque<std::variant<int, DialogScript>> m_dialogs;
    std::deque<FileScript> m_files;
    QList<ShownPrompt> m_shown;
    PromptPort::ScopedResponder m_installation;
};
