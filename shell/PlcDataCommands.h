#pragma once
#include "comm/CommTimings.h"

class CCmdTarget;
class CPlcMonitor;
class CProjectManager;
class QWidget;
class ResourceLibrary;

// The main frame's PLC data commands: read PLC data into a file and clear PLC data through their tools, and
// write the values of a PLC data file back to the PLC. Always enabled.
class PlcDataCommands {
public:
    enum Command : unsigned {
        kReadPlcUserData = 33112,
        kWritePlcUserData = 33113,
        kClearPlcUserData = 33116,
    };

    PlcDataCommands(QWidget& frame, CProjectManager& document, ResourceLibrary& resources);

    void Map(CCmdTarget& target);
    // The link waits of the runs (tests shorten them).
    void SetTimings(const CommTimings& timings) { m_timings = timings; }

    void OnReadPlcUserData();
    void OnClearPlcUserData();
    // Asks for a PLC data file, reads it (refusing what the model does not allow) and writes its values.
    void OnWritePlcUserData();

private:
    CPlcMonitor* Monitor() const;

    QWidget& m_frame;
    CProjectManager& m_document;
    ResourceLibrary& m_resources;
    CommTimings m_timings;
};
