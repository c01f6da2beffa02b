/*
 * Downloads a package to the PLC: reads the package, connects through the session, checks the
 * device model, stops a running PLC, rereads its information, runs the firmware stage and then
 * sends the sections. Each step shows its own message on failure and returns false, which ends the
 * chain, and the tool is disconnected whatever happened. The session supplies the timings, the
 * policy and every message box.
 */
#include "comm/DownloadRoad.h"

#include "comm/CQVCommTool.h"
#include "comm/FirmwareStage.h"
#include "comm/LoaderProjectPolicy.h"
#include "comm/LoaderSession.h"
#include "comm/LoaderStrings.h"
#include "comm/SendSection.h"
#include "platform/PromptPort.h"
#include "variant/VariantTraits.h"

#include <algorithm>

namespace {

constexpr int kProgramSection = 11;
constexpr int kConfigSection = 12;
constexpr int kArchiveSection = 13;
constexpr int32_t kUpdateWhileRunning = 2;

} // namespace

DownloadRoad::DownloadRoad(LoaderSession& session, QString packagePath)
    : m_session(session), m_packagePath(std::move(packagePath)) {}

void DownloadRoad::Run() {
    // A short or damaged package is refused here: its sections could never be sent whole.
    if (!m_package.Read(m_packagePath)) {
        m_session.Box(LoaderStrings::kOpenFailed, MB_ICONERROR);
        return;
    }
    CQVCommTool tool(m_session.Timings());
    PlcInfo info;
    if (!m_session.ConnectStep(tool, info))
        return;
    bool systemUpdated = false;
    if (CheckDeviceModel(info) && StopRunningPlc(tool, info) && ReadInfo(tool, info) &&
        FirmwareStage(m_session, m_package).Run(tool, info, systemUpdated))
        SendSections(tool, systemUpdated);
    tool.Disconnect();
}

bool DownloadRoad::CheckDeviceModel(const PlcInfo& info) const {
    using namespace LoaderStrings;
    // Passes when the policy skips the check or the PLC's device ID equals the package's type ID.
    if (!m_session.Policy().ChecksDeviceModel() || info.DeviceId == m_package.Header().DeviceInfo().TypeId)
        return true;
    QString model = m_session.Policy().ModelName(info.DeviceId);
    if (model.isEmpty())
        model = LoaderSession::Text(kUnknownModel);
    const QString text = LoaderSession::Text(kWrongModel, model);
    // PLCs of these device IDs never take a package of another model.
    const std::vector<int32_t>& refused = VariantTraits::Active().ForeignPackageRefusedIds;
    if (std::ranges::find(refused, int32_t{info.DeviceId}) != refused.end()) {
        m_session.Box(text, MB_ICONERROR);
        return false;
    }
    // Other models get a yes-or-no question, and only a yes lets the download go on.
    return m_session.Box(text + LoaderSession::Text(kForceOtherModel), MB_YESNO | MB_ICONERROR) == IDYES;
}

bool DownloadRoad::StopRunningPlc(CQVCommTool& tool, PlcInfo& info) const {
    using namespace LoaderStrings;
    // Mode 0 skips the loop. Each pass rereads the information, so after a stop the next pass
    // confirms it: the loop ends once RunState is not 0 or the mode reads 0.
    while (info.Mode != 0) {
        if (!ReadInfo(tool, info))
            return false;
        if (info.RunState != 0)
            return true;
        // Declining to stop ends the download.
        if (m_session.Box(kPlcRunning, MB_YESNO) != IDYES)
            return false;
        if (!tool.StopPlc()) {
            m_session.Box(kStopRefused, MB_ICONERROR);
            return false;
        }
    }
    return true;
}

bool DownloadRoad::ReadInfo(CQVCommTool& tool, PlcInfo& info) const {
    if (tool.GetPlcInfo(info))
        return true;
    m_session.Box(LoaderStrings::kInfoFailed, MB_ICONERROR);
    return false;
}

bool DownloadRoad::SendSections(CQVCommTool& tool, bool systemUpdated) const {
    using namespace LoaderStrings;
    const PackageHeader& header = m_package.Header();
    if (!Send(tool, kProgramSection, PackageHeader::ProgramImage)) {
        m_session.Box(kSectionNotWritten, MB_ICONERROR);
        return false;
    }
    // A failed archive has shown its message; the program is on the PLC, so the road goes on.
    if (header[PackageHeader::ProgramImage].Lead > 0 && header[PackageHeader::ProjectArchive].Size > 0)
        Send(tool, kArchiveSection, PackageHeader::ProjectArchive);
    // Update type 2 never sends the configuration block; after a system update it ends with the
    // reset notice, without offering to run the PLC.
    if (m_session.Policy().UpdateType(header) == kUpdateWhileRunning) {
        if (systemUpdated) {
            m_session.Box(kResetAfterUpdate, MB_ICONINFORMATION);
            return true;
        }
    } else if (!Send(tool, kConfigSection, PackageHeader::ConfigBlock)) {
        m_session.Box(kSectionNotWritten, MB_ICONERROR);
        return false;
    }
    // A no leaves the PLC stopped; a refused run shows its message but still counts as success.
    if (m_session.Box(kDownloadDone, MB_YESNO) == IDYES && !tool.RunPlc())
        m_session.Box(kRunRefused, MB_ICONERROR);
    return true;
}

bool DownloadRoad::Send(CQVCommTool& tool, int sectionType, int slot) const {
    return SendSection(sectionType, m_session, tool, m_package.Header()[slot], m_package.Section(slot));
}
