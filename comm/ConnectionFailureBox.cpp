/*
 * Builds the link-failure message from loaded strings and shows it as an error box.
 */
#include "comm/ConnectionFailureBox.h"

#include "comm/CCommConfig.h"
#include "platform/PromptPort.h"

namespace {
constexpr int kStartFailedText = 772;
constexpr int kSerialOrEthernetText = 846;
} // namespace

QString ConnectionFailureText(int connectionType) {
    const QString link =
        connectionType == CCommConfig::kUsb ? QStringLiteral("USB  ") : PromptPort::LoadString(kSerialOrEthernetText);
    return link + PromptPort::LoadString(kStartFailedText);
}

void ShowConnectionFailure(int connectionType, const QString& caption) {
    const QString text = ConnectionFailureText(connectionType);
    // An empty caption picks the MessageBox overload that takes none.
    if (caption.isEmpty())
        PromptPort::MessageBox(text, MB_OK | MB_ICONERROR);
    else
        PromptPort::MessageBox(text, caption, MB_OK | MB_ICONERROR);
}
