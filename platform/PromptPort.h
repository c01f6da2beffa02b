#pragma once
#include "platform/GuiThread.h"
#include "platform/PromptResponder.h"

#include <functional>
#include <memory>

class QDialog;

// The one road by which the program asks the user something: message boxes, modal dialogs and file dialogs.
// Callable from any thread; a worker's prompt runs on the GUI thread and the worker waits for the answer.
// The installed responder shows the prompts: the GUI programs install Qt's dialogs (QtPromptResponder), tests
// script the answers. Without one nothing is shown: a message box answers 0, a dialog 0 (rejected) and a file
// dialog no path, so headless users of the model (tools, fuzzing) never block.
namespace PromptPort {

int MessageBox(const MessageBoxRequest& request);
int MessageBox(const QString& text, const QString& caption, unsigned style = MB_OK);
// Captioned with the application's title.
int MessageBox(const QString& text, unsigned style = MB_OK);
// The text of a string id, captioned with the application's title.
int MessageBox(int stringId, unsigned style = MB_OK);

// Runs a dialog that lives on the GUI thread and returns its result code.
int RunModal(QDialog& dialog);

// For workers, which cannot create widgets: `make` builds the dialog on the GUI thread, `read` takes what the
// caller needs from it there after it ran (whatever the result), then the dialog is deleted.
template <class Make, class Read> int RunModal(Make make, Read read) {
    return GuiThread::Send([&] {
        const auto dialog = make();
        const int result = RunModal(*dialog);
        read(*dialog);
        return result;
    });
}

// The chosen path with the default extension applied, or empty when cancelled.
QString ChooseFile(const FileDialogRequest& request);

// The text of a string id from the installed loader; empty when none is installed or the id is unknown.
QString LoadString(int id);
void SetStringLoader(std::function<QString(int)> loader);
void ResetStringLoader();

// Null leaves no responder. The responder must outlive its installation.
void Install(PromptResponder* responder);

// Installs a responder (null: none) for the lifetime of the object and restores the previous one after.
class ScopedResponder {
public:
    explicit ScopedResponder(PromptResponder* responder);
    ~ScopedResponder();
    ScopedResponder(const ScopedResponder&) = delete;
    ScopedResponder& operator=(const ScopedResponder&) = delete;

private:
    PromptResponder* m_previous;
};

} // namespace PromptPort
