#pragma once
#include "comm/CommTimings.h"

#include <QString>
#include <vector>

class CCommConfig;
class CPlcMonitor;
struct PlcInfo;

// The PLC-information command (33143): in its turn on the PLC link, which stops monitoring for good, connects on a
// worker through the frame's connect routine, reads the PLC information and the module list and shows them, or
// the failure, in a message box; a worker that cannot be started fails as a link that does not open. The window paints
// meanwhile but takes no input until the exchange has ended.
class PlcInformation {
public:
    static constexpr unsigned kCommand = 33143;

    // One expansion module as the module list reports it.
    struct Module {
        int type = 0;
        int version = 0;
    };

    explicit PlcInformation(const CommTimings& timings = CommTimings{}) : m_timings(timings) {}

    void SetTimings(const CommTimings& timings) { m_timings = timings; }
    // Returns once the exchange has ended and its message was answered.
    void Run(CPlcMonitor* monitor);

    // "主版本号:%d\n", then "模块%d:类型:%d,版本号:%d\n" for each module from 1 on.
    static QString Text(const PlcInfo& info, const std::vector<Module>& modules);

private:
    // Runs on the worker, with the link settings read as the command began.
    void Exchange(const CCommConfig& settings) const;

    CommTimings m_timings;
};
