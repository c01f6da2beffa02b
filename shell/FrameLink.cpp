/*
 * Opens the frame's PLC link and, when that fails, builds and shows a failure text whose wording
 * depends on whether the link is USB.
 */
#include "shell/FrameLink.h"

#include "comm/CCommConfig.h"
#include "comm/CQVCommTool.h"
#include "platform/PromptPort.h"

namespace {
constexpr int kStartFailedText = 772;
constexpr int kSerialOrEthernetText = 846;
} // namespace

namespace FrameLink {

QString FailureText(int connectionType) {
    const QString failed = PromptPort::LoadString(kStartFailedText);
    // For USB the transport name follows the loaded failure string; for every other connection
    // type a second loaded string comes before it.
    return connectionType == CCommConfig::kUsb ? failed + QStringLiteral("USB")
                                               : PromptPort::LoadString(kSerialOrEthernetText) + failed;
}

void ShowFailure(int connectionType) {
    PromptPort::MessageBox(FailureText(connectionType), MB_OK);
}

bool Connect(CQVCommTool& link, const CCommConfig& settings) {
    if (link.Connect(settings))
        return true;
    // The box is shown before false is returned, so callers need not report the failure
    // themselves.
    ShowFailure(settings.ConnectionType);
    return false;
}

} // namespace FrameLink
