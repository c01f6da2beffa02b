/*
 * Implements the prompt interface with QMessageBox and QFileDialog. A message box style is split
 * into a button set and an icon, and the clicked standard button is turned back into an answer id.
 * One shared table does that translation and, read the other way, picks the escape button.
 */
#include "platform/widgets/QtPromptResponder.h"

#include "platform/FileFilter.h"
#include "platform/widgets/WindowTitleWidth.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <utility>

namespace {

struct ButtonAnswer {
    QMessageBox::StandardButton button;
    int answer;
};

// Each button appears once, so a lookup by button is unambiguous.
constexpr ButtonAnswer kButtonAnswers[] = {
    {QMessageBox::Ok, IDOK},       {QMessageBox::Cancel, IDCANCEL}, {QMessageBox::Abort, IDABORT},
    {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}, {QMessageBox::Yes, IDYES},
    {QMessageBox::No, IDNO},
};

QMessageBox::StandardButtons ButtonsOf(unsigned style) {
    switch (MessageBoxButtons(style)) {
    case MB_OKCANCEL:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_ABORTRETRYIGNORE:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case MB_YESNOCANCEL:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MB_YESNO:
        return QMessageBox::Yes | QMessageBox::No;
    case MB_RETRYCANCEL:
        return QMessageBox::Retry | QMessageBox::Cancel;
    // MB_OK and any other button style give a single Ok button.
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon IconOf(unsigned style) {
    switch (MessageBoxIcon(style)) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    // Unknown icon bits give no icon.
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButton ButtonFor(int answer) {
    for (const ButtonAnswer& entry : kButtonAnswers)
        if (entry.answer == answer)
            return entry.button;
    // An answer without a matching button gives NoButton, so no listed button is set as the escape
    // button.
    return QMessageBox::NoButton;
}

int AnswerFor(QMessageBox::StandardButton button, int escapeAnswer) {
    for (const ButtonAnswer& entry : kButtonAnswers)
        if (entry.button == button)
            return entry.answer;
    // A box closed without a listed button, where clickedButton gives NoButton, yields the escape
    // answer.
    return escapeAnswer;
}

} // namespace

int QtPromptResponder::MessageBox(const MessageBoxRequest& request) {
    QMessageBox box(IconOf(request.style), request.caption, request.text, ButtonsOf(request.style), request.parent);
    if (request.style & MB_TOPMOST)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    const int escapeAnswer = MessageBoxEscapeAnswer(request.style);
    box.setEscapeButton(ButtonFor(escapeAnswer));
    // Widens the box where needed, so its title is not cut off.
    WindowTitleWidth::KeepTitleWhole(box);
    box.exec();
    // The value of exec() is ignored; the clicked button alone decides the answer.
    return AnswerFor(box.standardButton(box.clickedButton()), escapeAnswer);
}

int QtPromptResponder::RunModal(QDialog& dialog) {
    return dialog.exec();
}

QString QtPromptResponder::ChooseFile(const FileDialogRequest& request) {
    QFileDialog dialog(request.parent, request.title);
    const bool save = request.mode == FileDialogMode::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Overwrite confirmation is on exactly when the request asks for the prompt.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    if (!request.filter.isEmpty())
        dialog.setNameFilter(FileFilter::ToQt(request.filter));
    // The suffix is added when the typed name has none.
    dialog.setDefaultSuffix(request.defaultExtension);
    if (!request.startPath.isEmpty()) {
        // A folder as start path opens the dialog there; any other path preselects that file.
        if (QFileInfo(request.startPath).isDir())
            dialog.setDirectory(request.startPath);
        else
            dialog.selectFile(request.startPath);
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // value(0) gives an empty string when nothing was selected, the same result as a cancel.
    return dialog.selectedFiles().value(0);
}
