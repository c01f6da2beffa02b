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
    return connectionType == CCommConfig::kUsb ? failed + QStringLiteral("USB")
                                               : PromptPort::LoadString(kSerialOrEthernetText) + failed;
}

bool Connect(CQVCommTool& link, const CCommConfig& settings) {
    if (link.Connect(settings))
        return true;
    PromptPort::MessageBox(FailureText(settings.ConnectionType), MB_OK);
    return false;
}

} // namespace FrameLink
