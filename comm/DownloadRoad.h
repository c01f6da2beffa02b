#pragma once
#include "project/PackageReader.h"

#include <QString>

class CQVCommTool;
class LoaderSession;
struct PlcInfo;

// The download of a package into the PLC: the package is checked whole before any traffic, then connect,
// device model check, stop of a running PLC, firmware stage, user program, project archive, configuration
// block and the offer to start the PLC. Every failure ends it after its message, with the link closed.
class DownloadRoad {
public:
    DownloadRoad(LoaderSession& session, QString packagePath);

    void Run();

private:
    bool CheckDeviceModel(const PlcInfo& info) const;
    // Asks to stop a PLC that runs its application, as often as it still runs.
    bool StopRunningPlc(CQVCommTool& tool, PlcInfo& info) const;
    bool ReadInfo(CQVCommTool& tool, PlcInfo& info) const;
    bool SendSections(CQVCommTool& tool, bool systemUpdated) const;
    bool Send(CQVCommTool& tool, int sectionType, int slot) const;

    LoaderSession& m_session;
    QString m_packagePath;
    PackageReader m_package;
};
