/*
 * Decides from the package header, the policy's update type and the PLC's reported system version
 * whether the PLC system must be replaced. If so, it closes the tool's link, hands the update to
 * UpdatePlcSystem and then brings the link back. Run sets the order: SystemIsOutdated, the update,
 * then either an immediate reconnect (update type 2) or WaitForRestart, and last
 * SendModuleFirmware. Each expansion module's firmware comes from a generation-A or generation-B
 * package entry, chosen by the version the module reports.
 */
#include "comm/FirmwareStage.h"

#include "comm/CQVCommTool.h"
#include "comm/LoaderPanel.h"
#include "comm/LoaderProjectPolicy.h"
#include "comm/LoaderSession.h"
#include "comm/LoaderStrings.h"
#include "comm/PlcRestart.h"
#include "comm/SendSection.h"
#include "comm/UpdatePlcSystem.h"
#include "platform/PromptPort.h"
#include "project/PackageReader.h"

#include <array>

namespace {

// For this update type, Run reconnects without a restart wait and skips the module step, and
// SystemIsOutdated compares only against the A entry.
constexpr int32_t kUpdateWhileRunning = 2;
// Versions at or above this count as generation B, whose package entries hold the version minus
// this value: a reported 1003 matches a B entry of 3.
constexpr uint16_t kGenerationB = 1000;
// Systems reporting a lower version skip module firmware entirely and SendModuleFirmware succeeds
// at once.
constexpr uint16_t kFirstModuleStepVersion = 25;
// Module n's firmware goes out as section 21 + n, so module 2 is section 23.
constexpr int kFirstModuleSection = 21;
// A module of this type reports as the next one.
constexpr int16_t kReportedAsOther = 2013;
// SendModuleFirmware compares a configured 2013 against a reported 2011.
constexpr int16_t kReportedType = 2011;

// Only the low 16 bits of a slot's version are compared; the upper half is ignored.
uint16_t VersionOf(const PackageSlot& slot) {
    return static_cast<uint16_t>(slot.Version & 0xFFFF);
}

// The firmware entry a module of this version takes, and whether the package lacks it.
struct ModuleFirmware {
    // Index into the package header of the entry this module would be sent.
    int slot = 0;
    // The package holds exactly the version the module already runs.
    bool current = false;
    // Set only for generation B, when the B entry's version is 0; a generation-A module is never
    // missing.
    bool missing = false;
};

// Example: module 1 reports 1005, so the B entry at ModuleFirmwareB + 1 is used; a packaged 5
// makes it current, 0 makes it missing, anything else means it is sent.
ModuleFirmware FirmwareFor(const PackageHeader& header, int module, uint16_t version) {
    if (version < kGenerationB) {
        const int slot = PackageHeader::ModuleFirmwareA + module;
        return {slot, VersionOf(header[slot]) == version, false};
    }
    const int slot = PackageHeader::ModuleFirmwareB + module;
    const uint16_t packaged = VersionOf(header[slot]);
    return {slot, packaged == version - kGenerationB, packaged == 0};
}

} // namespace

FirmwareStage::FirmwareStage(LoaderSession& session, const PackageReader& package)
    : m_session(session), m_package(package) {}

// Cleared first so every early false leaves the caller seeing no update.
bool FirmwareStage::Run(CQVCommTool& tool, PlcInfo& info, bool& systemUpdated) {
    systemUpdated = false;
    const int32_t updateType = m_session.Policy().UpdateType(m_package.Header());
    if (SystemIsOutdated(info, updateType)) {
        // The tool's link is closed before UpdatePlcSystem, which gets the session and package but
        // not the tool.
        tool.Disconnect();
        if (!UpdatePlcSystem(m_session, m_package, updateType))
            return false;
        systemUpdated = true;
        if (updateType == kUpdateWhileRunning)
            return m_session.Reconnect(tool);
        if (!WaitForRestart(tool, info))
            return false;
    }
    // Type-2 devices never reach the module step, whether or not their system was replaced.
    return updateType == kUpdateWhileRunning || SendModuleFirmware(tool, info);
}

// The force checkbox wins over everything, then type 2 compares only with the A entry, then mode 0
// always counts as outdated; otherwise the reported version picks A or B, so 1007 against a B
// entry of 7 is up to date.
bool FirmwareStage::SystemIsOutdated(const PlcInfo& info, int32_t updateType) const {
    const PackageHeader& header = m_package.Header();
    const uint16_t version = info.SystemVersion;
    const uint16_t versionA = VersionOf(header[PackageHeader::SystemFirmwareA]);
    if (m_session.Panel().IsForceChecked())
        return true;
    if (updateType == kUpdateWhileRunning)
        return version != versionA;
    if (info.Mode == 0)
        return true;
    return version < kGenerationB ? version != versionA
                                  : version - kGenerationB != VersionOf(header[PackageHeader::SystemFirmwareB]);
}

// Refreshes the caller's `info`, so the module step sees the new system version and mode.
bool FirmwareStage::WaitForRestart(CQVCommTool& tool, PlcInfo& info) const {
    using namespace LoaderStrings;
    m_session.SetStatus(kConnecting);
    if (!ReconnectAfterRestart(m_session, tool, m_package.Header()))
        return false;
    if (!tool.GetPlcInfo(info)) {
        m_session.Box(kInfoFailed, MB_ICONERROR);
        return false;
    }
    // Mode 0 here is treated as a failed update, as SystemIsOutdated treats mode 0 as needing one.
    if (info.Mode == 0) {
        m_session.Box(kUpdateFailed, MB_ICONERROR);
        return false;
    }
    return true;
}

bool FirmwareStage::SendModuleFirmware(CQVCommTool& tool, const PlcInfo& info) const {
    using namespace LoaderStrings;
    if (info.SystemVersion < kFirstModuleStepVersion)
        return true;
    ModuleSlotTable reported;
    int count = 0;
    if (!tool.GetModuleList(reported, count)) {
        m_session.Box(kModuleListFailed, MB_ICONERROR);
        return false;
    }
    // Only configured slots with a non-zero id count; the PLC must report exactly that many
    // modules.
    const ModuleSlotTable configured = m_package.ModuleSlots();
    int used = 0;
    for (int slot = 0; slot < ModuleSlotTable::kSlotCount; ++slot)
        used += configured.Record(slot).ID() != 0 ? 1 : 0;
    if (count != used) {
        m_session.PlainBox(kModuleCount, MB_OK);
        return false;
    }

    const PackageHeader& header = m_package.Header();
    std::array<uint16_t, ModuleSlotTable::kSlotCount> versions{};
    bool anyOutdated = false;
    // The first pass checks every type and caches versions before anything is sent, so a mismatch
    // ends the road with no firmware written.
    for (int module = 0; module < count; ++module) {
        int16_t type = configured.Record(module).ID();
        if (type == kReportedAsOther)
            type = kReportedType;
        if (type != reported.Record(module).ID()) {
            m_session.Box(LoaderSession::Text(kModuleType, module + 1), MB_OK);
            return false;
        }
        versions[module] = static_cast<uint16_t>(reported.Record(module).FirmVersion());
        const ModuleFirmware firmware = FirmwareFor(header, module, versions[module]);
        // A missing B firmware does not trigger the slave reset; the second pass ends the road on
        // it instead.
        anyOutdated = anyOutdated || (!firmware.current && !firmware.missing);
    }
    // A failed reset only warns; the road goes on to send firmware.
    if ((m_session.Panel().IsForceChecked() || anyOutdated) && !tool.ResetSlaveModules())
        m_session.PlainBox(kSlaveResetFailed, MB_OK);

    for (int module = 0; module < count; ++module) {
        const ModuleFirmware firmware = FirmwareFor(header, module, versions[module]);
        if (firmware.missing) {
            m_session.PlainBox(kNoFirmwareB, MB_OK);
            return false;
        }
        // Current firmware is skipped unless the force checkbox asks for it again.
        if (firmware.current && !m_session.Panel().IsForceChecked())
            continue;
        if (!SendSection(kFirstModuleSection + module, m_session, tool, header[firmware.slot],
                         m_package.Section(firmware.slot)))
            return false;
    }
    return true;
}
