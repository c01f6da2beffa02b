#pragma once
#include "comm/CCommConfig.h"
#include "comm/CQVCommTool.h"
#include "comm/CommTimings.h"
#include "comm/MonitorWatchList.h"
#include "platform/Object.h"
#include "project/OnlineMonitor.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

class MonitorEvents;
class QThread;

// The online monitor. While monitoring is on, a worker thread of low priority polls the PLC cycle after cycle
// through a link of its own: the run state, the PLC's text, the queued writes, then every element some view
// asked for during the last five seconds. Start, run and stop return at once, their answers and the cycle's
// reports arrive as queued calls on the installed MonitorEvents, and values are copies the last cycle stored.
// Stopping and suspending wait for the request under way, at most one exchange, so that whoever uses the PLC
// next finds the monitor's link closed. One worker thread at a time uses the link; a start, run or stop asked
// while it is busy is taken up by that same thread when it is free.
class CPlcMonitor : public OnlineMonitor, public CObject {
public:
    // What a cycle reports of the PLC.
    enum MonitorState { NoLink = 0, PlcRunning = 1, PlcStopped = 2, OtherRunState = 3 };

    explicit CPlcMonitor(const CommTimings& timings = CommTimings{});
    // Stops monitoring and waits for the worker's current request to end.
    ~CPlcMonitor() override;
    CPlcMonitor(const CPlcMonitor&) = delete;
    CPlcMonitor& operator=(const CPlcMonitor&) = delete;

    // Not owned; must outlive its installation. Null drops the reports.
    void SetEvents(MonitorEvents* events) { m_events = events; }

    // Checks on the worker that the PLC answers and runs its application, then polls. The answer comes through
    // MonitorEvents::MonitorStarted, after the message of a failed check. False when monitoring is on or a
    // start is already under way.
    bool StartMonitor();
    // Monitoring is off when this returns: the worker has ended its request (and a run or stop already
    // handed to it) and closed its link, state 0 and the watch refresh have been reported, and nothing the
    // stopped run still reports arrives. Sends from the worker to this thread are served meanwhile. True.
    bool StopMonitor();
    // Pauses polling until ResumeMonitor; returns once the worker has ended its request and closed its link.
    // True.
    bool SuspendMonitor();
    bool ResumeMonitor();
    // Send run or stop between two cycles, or on a worker of their own while monitoring is off. The answer
    // comes through MonitorEvents::PlcCommandDone, after the message of a failure. False while another run or
    // stop is waiting.
    bool RunPlc();
    bool StopPlc();

    bool IsRunning() const override { return m_running.load(); }
    void WatchElement(CModAddr& element) override;
    void QueueWrite(const CModAddr& element) override;
    // Watches the element from now on, starting without a value.
    bool AddWatch(const CModAddr& element);

private:
    enum class PlcOrder { None, Run, Stop };
    enum class StartCheck { Passed, NoLink, NoInformation, BootLoader };

    // GUI thread.
    bool QueueOrder(PlcOrder order);
    // Leaves a job for the worker under the control lock (`leave` false: refused) and starts a worker when
    // none is alive to take it.
    bool HandToWorker(const std::function<bool()>& leave);
    void LaunchWorker();
    void AnswerStart(uint64_t run, StartCheck check, int connectionType);
    void AnswerOrder(PlcOrder order, bool done, bool linkOpened, int connectionType);
    // Queues `call` for the GUI thread, where it runs only while `run` is still the wanted one.
    void Report(uint64_t run, std::function<void()> call);
    // Reports to the installed receiver in the same way.
    void Tell(uint64_t run, std::function<void(MonitorEvents&)> report);

    // Worker thread.
    void WorkerMain();
    void RunMonitor(uint64_t run);
    StartCheck CheckPlc();
    void PollLoop(uint64_t run);
    // Between cycles: carries out a queued run or stop, or waits out a pause with the link closed. True when
    // it did either.
    bool ServeBetweenCycles(uint64_t run);
    void CarryOut(PlcOrder order);
    bool ReadPlcStatus(int& state);
    bool ReadPlcMessage(QString& text, int& byteLength);
    bool ExchangeData(uint64_t run);
    // Waits, serving sends to this thread, until `idle` holds under the control lock. The worker wakes the
    // waiter (GuiThread::WakeServers) whenever it ends or parks.
    void WaitForWorker(const std::function<bool()>& idle);
    bool Wanted(uint64_t run) const { return m_wantedRun.load() == run; }
    // The run may go on with its next request.
    bool Proceed(uint64_t run) const { return Wanted(run) && !m_paused.load(); }
    bool KeepsLinkOpen() const { return m_settings.ConnectionType == CCommConfig::kEthernet; }

    // Used by the worker only.
    CQVCommTool m_link;
    CCommConfig m_settings;

    MonitorWatchList m_watch;

    // Written on the GUI thread, read by the worker: the run that should be polling (0 none) and the pause.
    std::atomic<uint64_t> m_wantedRun{0};
    std::atomic<bool> m_paused{false};
    std::atomic<bool> m_running{false};

    // What the worker is to do next, whether one is alive to do it, and whether it waits out a pause with its
    // link closed.
    std::mutex m_control;
    std::condition_variable m_wake;
    uint64_t m_startRequest = 0;
    PlcOrder m_order = PlcOrder::None;
    bool m_workerAlive = false;
    bool m_parked = false;

    // GUI thread only.
    uint64_t m_lastRun = 0;
    MonitorEvents* m_events = nullptr;
    QPointer<QThread> m_thread;
    // Queued calls to the GUI thread are bound to it, so none runs once the monitor is gone.
    QObject m_guiAnchor;
};
