#pragma once
#include "comm/CommTimings.h"
#include "platform/WorkerThread.h"

#include <QString>
#include <vector>

class CPlcMonitor;
struct PlcInfo;

// The PLC-information command (33143): stops monitoring, then on a worker connects through the frame's connect
// routine, reads the PLC information and the module list and shows them, or the failure, in a message box.
class PlcInformation {
public:
    static constexpr unsigned kCommand = 33143;

    // One expansion module as the module list reports it.
    struct Module {
        int type = 0;
        int version = 0;
    };

    explicit PlcInformation(const CommTimings& timings = CommTimings{}) : m_timings(timings) {}
    // Waits for a running exchange to end.
    ~PlcInformation() = default;

    void SetTimings(const CommTimings& timings) { m_timings = timings; }
    // Does nothing while an earlier request still runs.
    void Start(CPlcMonitor* monitor);
    bool IsRunning() const { return m_worker.IsRunning(); }
    // Returns once the exchange has ended, serving its prompts meanwhile.
    void Wait() { m_worker.Join(); }

    // "主版本号:%d\n", then "模块%d:类型:%d,版本号:%d\n" for each module from 1 on.
    static QString Text(const PlcInfo& info, const std::vector<Module>& modules);

private:
    // Runs on the worker.
    void Exchange() const;

    CommTimings m_timings;
    WorkerThread m_worker;
};
