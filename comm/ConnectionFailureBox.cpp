#include "comm/ConnectionFailureBox.h"

#include "comm/CCommConfig.h"
#include "platform/PromptPort.h"

// Stand-in until the online monitor's version lands on main.
QString ConnectionFailureText(int connectionType) {
    const QString link = connectionType == CCommConfig::kUsb ? QStringLiteral("USB  ") : PromptPort::LoadString(846);
    return link + PromptPort::LoadString(772);
}

void ShowConnectionFailure(int connectionType, const QString& caption) {
    if (caption.isEmpty())
        PromptPort::MessageBox(ConnectionFailureText(connectionType), MB_OK | MB_ICONERROR);
    else
        PromptPort::MessageBox(ConnectionFailureText(connectionType), caption, MB_OK | MB_ICONERROR);
}
