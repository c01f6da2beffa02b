/*
 * Formats resource text 860 with the path in native separators and the reason, and shows it as a
 * warning box with one OK button. The QFileDevice overload takes both from the file.
 */
#include "codegen/ui/FileAccessError.h"

#include "codegen/ResourceText.h"
#include "platform/PromptPort.h"

#include <QDir>
#include <QFileDevice>

namespace {

constexpr int kFileAccessErrorText = 860;

} // namespace

void ShowFileAccessError(const QString& path, const QString& reason) {
    PromptPort::MessageBox(FormatResourceText(kFileAccessErrorText, {QDir::toNativeSeparators(path), reason}),
                           MB_OK | MB_ICONWARNING);
}

void ShowFileAccessError(const QFileDevice& file) {
    ShowFileAccessError(file.fileName(), file.errorString());
}
