#pragma once
#include <cstdint>

class CQVCommTool;
class LoaderSession;
class PackageReader;
struct PlcInfo;

// The firmware step of a download: decides whether the PLC system must be replaced, has it replaced, waits for
// the PLC to come back with the new system and sends the expansion modules the firmware they lack. Devices of
// update type 2 take their new system while running: no restart wait and no module step for them.
class FirmwareStage {
public:
    FirmwareStage(LoaderSession& session, const PackageReader& package);

    // Entered connected with `info` read. True hands the road on to its sections, connected, with
    // `systemUpdated` telling whether the PLC system was replaced; false ended the road after a message.
    bool Run(CQVCommTool& tool, PlcInfo& info, bool& systemUpdated);

private:
    bool SystemIsOutdated(const PlcInfo& info, int32_t updateType) const;
    // Reconnects after the system update; the PLC must be back in its application.
    bool WaitForRestart(CQVCommTool& tool, PlcInfo& info) const;
    bool SendModuleFirmware(CQVCommTool& tool, const PlcInfo& info) const;

    LoaderSession& m_session;
    const PackageReader& m_package;
};
