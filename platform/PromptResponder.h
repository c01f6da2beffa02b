#pragma once
#include <QString>

class QDialog;
class QWidget;

// Message box style bits: one button set, optionally one icon and MB_TOPMOST.
enum MessageBoxStyle : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_TOPMOST = 0x40000,
};

// The button a message box was answered with; 0 when the box could not be shown.
enum MessageBoxAnswer : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7,
};

constexpr unsigned MessageBoxButtons(unsigned style) {
    return style & 0xFu;
}
constexpr unsigned MessageBoxIcon(unsigned style) {
    return style & 0xF0u;
}

// The answer of closing the box without choosing (Esc): Cancel where there is one, else the least committing.
int MessageBoxEscapeAnswer(unsigned style);

struct MessageBoxRequest {
    QString text;
    QString caption;
    unsigned style = MB_OK;
    QWidget* parent = nullptr;
};

enum class FileDialogMode { Open, Save };

struct FileDialogRequest {
    FileDialogMode mode = FileDialogMode::Open;
    // "Desc (*.ext)|*.ext|...||" or Qt's "Desc (*.ext);;...".
    QString filter;
    // Without the dot; added to a chosen name that has no extension.
    QString defaultExtension;
    // A folder to start in, or a file to propose.
    QString startPath;
    // Empty: the platform's "Open" or "Save As".
    QString title;
    // Save dialogs ask before a file is replaced, as Windows file dialogs do unless told otherwise.
    bool overwritePrompt = true;
    QWidget* parent = nullptr;
};

// Shows prompts to the user. The prompt port calls it on the GUI thread only.
class PromptResponder {
public:
    virtual ~PromptResponder() = default;
    // Returns a MessageBoxAnswer.
    virtual int MessageBox(const MessageBoxRequest& request) = 0;
    // Returns the dialog's result code.
    virtual int RunModal(QDialog& dialog) = 0;
    // Returns the path as chosen (before the default extension is applied), or empty for Cancel.
    virtual QString ChooseFile(const FileDialogRequest& request) = 0;
};
