/*
 * Loads the message text from the string resources and shows it with an OK button and the error
 * icon.
 */
#include "platform/WorkNotStarted.h"

#include "platform/PromptPort.h"

namespace {
constexpr int kWorkNotStartedText = 978;
} // namespace

void ShowWorkNotStarted(const QString& caption) {
    const QString text = PromptPort::LoadString(kWorkNotStartedText);
    if (caption.isEmpty())
        PromptPort::MessageBox(text, MB_OK | MB_ICONERROR);
    else
        PromptPort::MessageBox(text, caption, MB_OK | MB_ICONERROR);
}
