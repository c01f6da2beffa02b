/*
 * Waits out a PLC restart by counting down on the status line, then retries the link with the
 * settings of the session's last connect step.
 */
#include "comm/PlcRestart.h"

#include "comm/CQVCommTool.h"
#include "comm/LoaderPanel.h"
#include "comm/LoaderSession.h"
#include "comm/LoaderStrings.h"
#include "platform/Clock.h"
#include "platform/PromptPort.h"
#include "project/PackageHeader.h"

namespace {

constexpr int kShortestRestart = 2;
constexpr int kLongestRestart = 50;
constexpr int kOtherRestart = 10;
constexpr int kConnectAttempts = 100;
constexpr uint32_t kAttemptPauseMs = 100;
constexpr uint32_t kSecondMs = 1000;

} // namespace

bool ReconnectAfterRestart(const LoaderSession& session, CQVCommTool& tool, const PackageHeader& header) {
    using namespace LoaderStrings;
    // Example: a restart time of 5 shows 4, 3, 2 and 1 seconds, about four seconds of waiting; 0
    // or 60 fall back to 10.
    int seconds = static_cast<int32_t>(header.DeviceInfo().RestartTime);
    if (seconds < kShortestRestart || seconds > kLongestRestart)
        seconds = kOtherRestart;
    while (seconds > 1) {
        --seconds;
        session.Panel().SetStatusText(LoaderSession::Text(kConnecting) + QString::number(seconds) +
                                      QStringLiteral("s"));
        Clock::Sleep(kSecondMs);
    }
    // Each failed try shows the connecting text again and pauses 100 ms, on top of the time each
    // connect takes itself.
    for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
        if (tool.Connect(session.Settings()))
            return true;
        session.SetStatus(kConnecting);
        Clock::Sleep(kAttemptPauseMs);
    }
    session.Box(kNoLinkAfterRestart, MB_ICONERROR);
    return false;
}
