/*
 * Writes the PLC's system firmware. It connects, brings the PLC into its boot loader when the
 * update type asks for it, stops it, and then sends the system section through SendSection. The
 * boot-loader path restarts the PLC, waits for it and reads the PLC information again. That reread
 * information then decides between the package's two system firmware slots.
 */
#include "comm/UpdatePlcSystem.h"

#include "comm/CQVCommTool.h"
#include "comm/LoaderSession.h"
#include "comm/LoaderStrings.h"
#include "comm/PlcRestart.h"
#include "comm/SendSection.h"
#include "platform/Clock.h"
#include "platform/PromptPort.h"
#include "project/PackageReader.h"

namespace {

constexpr int kInfoTries = 3;
constexpr uint32_t kInfoRetryPauseMs = 500;
constexpr int kSystemSection = 1;
constexpr uint16_t kGenerationB = 1000;

// Restarts a PLC into its boot loader and reconnects; false after a message, with the link closed.
bool EnterBootLoader(LoaderSession& session, const PackageReader& package, CQVCommTool& tool, PlcInfo& info) {
    using namespace LoaderStrings;
    if (!tool.EnterBootMode()) {
        session.Box(kBootRefused, MB_ICONERROR);
        tool.Disconnect();
        return false;
    }
    tool.Disconnect();
    session.SetStatus(kConnecting);
    if (!ReconnectAfterRestart(session, tool, package.Header()))
        return false;
    // Up to three reads: after each failure the link is closed, the loop pauses and the link is
    // reopened, and the third failure shows the info message.
    for (int tried = 1; !tool.GetPlcInfo(info); ++tried) {
        tool.Disconnect();
        Clock::Sleep(kInfoRetryPauseMs);
        if (tried == kInfoTries) {
            session.Box(kInfoFailed, MB_ICONERROR);
            return false;
        }
        if (!session.Reconnect(tool))
            return false;
    }
    // Mode 0 is the boot loader; any other mode after the restart is refused here.
    if (info.Mode != 0) {
        session.Box(kNoBootLoader, MB_ICONERROR);
        tool.Disconnect();
        return false;
    }
    return true;
}

} // namespace

bool UpdatePlcSystem(LoaderSession& session, const PackageReader& package, int32_t updateType) {
    CQVCommTool tool(session.Timings());
    PlcInfo info;
    if (!session.ConnectStep(tool, info))
        return false;
    // Only update type 1 needs the boot loader, and only when the PLC is not already in it.
    if (updateType == 1 && info.Mode != 0 && !EnterBootLoader(session, package, tool, info))
        return false;
    if (!tool.StopPlc()) {
        session.Box(LoaderStrings::kStopRefused, MB_ICONERROR);
        tool.Disconnect();
        return false;
    }
    // A system version of 1000 or more selects firmware slot B and a lower one slot A, using the
    // reread info after a boot restart when there was one.
    const int slot =
        info.SystemVersion >= kGenerationB ? PackageHeader::SystemFirmwareB : PackageHeader::SystemFirmwareA;
    const bool sent = SendSection(kSystemSection, session, tool, package.Header()[slot], package.Section(slot));
    // The link is closed whether or not the section went through.
    tool.Disconnect();
    return sent;
}
