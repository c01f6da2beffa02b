/*
 * Answers each message box, modal dialog and file dialog from the front of its own first-in,
 * first-out queue, which the Answer and Drive methods fill in call order. Every prompt is recorded
 * in the shown list before it is answered, so a test can check unscripted prompts too. The member
 * initializer installs this object as the responder, and the destructor checks that all three
 * queues were used up.
 */
#include "tests/support/ScriptedPrompts.h"

#include "tests/support/EventLoop.h"

#include <QDialog>
#include <gtest/gtest.h>

ScriptedPrompts::ScriptedPrompts() : m_installation(this) {}

ScriptedPrompts::~ScriptedPrompts() {
    // Unanswered counts the entries of all three queues, so any scripted answer left over fails
    // the test.
    EXPECT_EQ(Unanswered(), 0) << "scripted answers left for prompts that never came";
}

void ScriptedPrompts::AnswerMessageBox(int answer) {
    m_messageBoxes.push_back([answer](const MessageBoxRequest&) { return answer; });
}

void ScriptedPrompts::AnswerMessageBox(MessageBoxScript script) {
    m_messageBoxes.push_back(std::move(script));
}

void ScriptedPrompts::DriveDialog(DialogScript script) {
    m_dialogs.emplace_back(std::move(script));
}

void ScriptedPrompts::AnswerDialog(int result) {
    m_dialogs.emplace_back(result);
}

void ScriptedPrompts::AnswerFileDialog(const QString& path) {
    m_files.push_back([path](const FileDialogRequest&) { return path; });
}

void ScriptedPrompts::AnswerFileDialog(FileScript script) {
    m_files.push_back(std::move(script));
}

int ScriptedPrompts::Unanswered() const {
    return static_cast<int>(m_messageBoxes.size() + m_dialogs.size() + m_files.size());
}

int ScriptedPrompts::MessageBox(const MessageBoxRequest& request) {
    ShownPrompt& shown = m_shown.emplace_back();
    shown.text = request.text;
    shown.caption = request.caption;
    shown.style = request.style;
    // The catch-all callback is used only once the queue of message boxes is empty, so scripted
    // answers always go first.
    if (m_messageBoxes.empty() && m_otherMessageBoxes)
        return m_otherMessageBoxes(request);
    if (m_messageBoxes.empty()) {
        ADD_FAILURE() << "unscripted message box: " << request.text.toStdString();
        return MessageBoxEscapeAnswer(request.style);
    }
    // The entry is moved out and popped before its callback runs, so a callback that raises
    // another message box gets the next entry, not this one.
    const MessageBoxScript script = std::move(m_messageBoxes.front());
    m_messageBoxes.pop_front();
    return script(request);
}

int ScriptedPrompts::RunModal(QDialog& dialog) {
    ShownPrompt& shown = m_shown.emplace_back();
    shown.kind = ShownPrompt::Kind::Dialog;
    shown.caption = dialog.windowTitle();
    shown.dialogClass = QString::fromLatin1(dialog.metaObject()->className());
    if (m_dialogs.empty()) {
        ADD_FAILURE() << "unscripted dialog: " << dialog.metaObject()->className();
        return QDialog::Rejected;
    }
    const auto script = std::move(m_dialogs.front());
    m_dialogs.pop_front();
    // A plain result answers the dialog without showing it.
    if (const int* result = std::get_if<int>(&script))
        return *result;
    // Preset to Rejected, so a script that hides the dialog without accepting or rejecting it
    // reports Rejected.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    // In front, as the window system puts a new dialog, before the user acts on it.
    ProcessEventsUntil([&dialog] { return dialog.isActiveWindow(); });
    std::get<DialogScript>(script)(dialog);
    // A dialog still visible was neither accepted nor rejected; it is hidden so it does not stay
    // open for later prompts.
    if (dialog.isVisible()) {
        dialog.hide();
        return QDialog::Rejected;
    }
    return dialog.result();
}

QString ScriptedPrompts::ChooseFile(const FileDialogRequest& request) {
    ShownPrompt& shown = m_shown.emplace_back();
    shown.kind = ShownPrompt::Kind::FileDialog;
    shown.caption = request.title;
    shown.fileMode = request.mode;
    shown.filter = request.filter;
    shown.defaultExtension = request.defaultExtension;
    shown.startPath = request.startPath;
    shown.overwritePrompt = request.overwritePrompt;
    if (m_files.empty()) {
        ADD_FAILURE() << "unscripted file dialog: " << request.filter.toStdString();
        // An empty path, which callers read as Cancel.
        return {};
    }
    const FileScript script = std::move(m_files.front());
    m_files.pop_front();
    return script(request);
}
