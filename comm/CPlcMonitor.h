#pragma once
#include "comm/CCommConfig.h"
#include "comm/CQVCommTool.h"
#include "comm/CommTimings.h"
#include "comm/LinkTurn.h"
#include "comm/MonitorWatchList.h"
#include "platform/Object.h"
#include "project/OnlineMonitor.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class MonitorEvents;

// The online monitor. While monitoring is on, a worker thread of low priority polls the PLC cycle after cycle
// through a link of its own: the run state, the PLC's text, the queued writes, then every element some view
// asked for during the last five seconds. Start, run and stop return at once, their answers and the cycle's
// reports arrive as queued calls on the installed MonitorEvents, and values are copies the last cycle stored.
//
// The monitor owns the rule that one link at a time talks to the PLC. Its worker carries the start check, the
// run and stop orders and the polling, one request after the other; every other user of the PLC takes its turn
// (TakeTurn), which returns once the worker holds no link and keeps it from opening one until the turn ends.
// Stopping and taking a turn wait for the request under way, at most one exchange; meanwhile the GUI thread
// paints and serves queued calls but no user input. A start asked for during a stop or a turn is taken up when
// it is over.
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
    // MonitorEvents::MonitorStarted, after the message of a failed check. During a stop or a turn the start
    // waits for its end. False when monitoring is on or a start is already asked for.
    bool StartMonitor();
    // Monitoring is off when this returns: the worker has ended its request (and a run or stop already
    // handed to it) and closed its link, state 0 and the watch refresh have been reported, and nothing the
    // stopped run still reports arrives. A start asked for before is dropped, one asked for while it waits
    // follows it. True.
    bool StopMonitor();
    // Send run or stop between two requests of the poll, or on a worker of their own while monitoring is off;
    // during a stop or a turn, once it is over. The answer comes through MonitorEvents::PlcCommandDone, after the
    // message of a failure. False while another run or stop is waiting.
    bool RunPlc();
    bool StopPlc();

    // Returns once the worker holds no link: a start check or an order under way ends its request and reports
    // first (with its messages), polling closes its link. The worker opens none until the turn ends. Refused
    // while another turn is held.
    LinkTurn TakeTurn(LinkTurn::Monitor mode);
    // Runs `call` at once when no turn is held and no stop waits, else after that has ended, in the order asked;
    // dropped when `context` is gone by then.
    void WhenLinkFree(QObject* context, std::function<void()> call);

    bool IsStarting() const;
    bool IsRunning() const override { return m_running.load(); }
    void WatchElement(CModAddr& element) override;
    void QueueWrite(const CModAddr& element) override;
    // Watches the element from now on, starting without a value.
    bool AddWatch(const CModAddr& element);

private:
    friend class LinkTurn;

    enum class PlcOrder { None, Run, Stop };
    enum class StartCheck { Passed, NoLink, NoInformation, BootLoader, NoWorker };
    enum class OrderEnd { Done, Refused, NoLink, NoWorker };

    // GUI thread.
    bool QueueOrder(PlcOrder order);
    // Leaves a job for the worker under the control lock (`leave` false: refused) and starts a worker when
    // none is alive to take it. A worker that cannot be started answers the job with the message that the work
    // could not start.
    bool HandToWorker(const std::function<bool()>& leave);
    bool LaunchWorker();
    void AnswerJobsWithoutWorker();
    void AnswerStart(uint64_t run, StartCheck check, int connectionType);
    void AnswerOrder(PlcOrder order, OrderEnd end, int connectionType);
    // Queues `call` for the GUI thread, where it runs only while `run` is still the wanted one.
    void Report(uint64_t run, std::function<void()> call);
    // Reports to the installed receiver in the same way.
    void Tell(uint64_t run, std::function<void(MonitorEvents&)> report);
    // Ends the wanted run and waits until its worker has closed its link and ended; reports state 0.
    void EndMonitoring();
    void EndTurn(bool restartMonitor);
    // A turn is held or being taken, or a stop waits for the worker.
    bool LinkBusy() const { return m_turnHeld || m_stopping; }
    // Takes up what waited for the link, once the caller has returned.
    void LinkFreed();
    void TakeUpWaiting();

    // Worker thread.
    void WorkerMain();
    void RunMonitor(uint64_t run);
    StartCheck CheckPlc();
    void PollLoop(uint64_t run);
    // Between cycles: carries out a queued run or stop, or waits out a turn with the link closed. True when it
    // did either.
    bool ServeBetweenCycles(uint64_t run);
    void CarryOut(PlcOrder order);
    bool ReadPlcStatus(int& state);
    bool ReadPlcMessage(QString& text, int& byteLength);
    bool ExchangeData(uint64_t run);
    // Sleeps, cut short when the run may not go on.
    void Pause(uint64_t run, uint32_t milliseconds) const;
    // Waits, running the GUI thread's events but no user input, until `idle` holds under the control lock. The
    // worker wakes the waiter (GuiThread::WakeServers) whenever it ends or parks.
    void WaitForWorker(const std::function<bool()>& idle);
    bool Wanted(uint64_t run) const { return m_wantedRun.load() == run; }
    // The run may go on with its next request.
    bool Proceed(uint64_t run) const { return Wanted(run) && !m_turn.load() && !m_orderWaiting.load(); }
    bool KeepsLinkOpen() const { return m_settings.ConnectionType == CCommConfig::kEthernet; }

    // Used by the worker only.
    CQVCommTool m_link;
    CCommConfig m_settings;

    MonitorWatchList m_watch;

    // Written on the GUI thread, read by the worker: the run that should be polling (0 none), whether a turn
    // keeps the worker off the link, and whether an order waits for the poll to make room.
    std::atomic<uint64_t> m_wantedRun{0};
    std::atomic<bool> m_turn{false};
    std::atomic<bool> m_orderWaiting{false};
    std::atomic<bool> m_running{false};

    // What the worker is to do next, whether one is alive to do it, and whether it waits out a turn with its
    // link closed.
    std::mutex m_control;
    std::condition_variable m_wake;
    uint64_t m_startRequest = 0;
    PlcOrder m_order = PlcOrder::None;
    bool m_workerAlive = false;
    bool m_parked = false;

    // GUI thread only.
    uint64_t m_lastRun = 0;
    bool m_turnHeld = false;
    bool m_stopping = false;
    bool m_startDeferred = false;
    // Calls waiting for the link to be free, with the object they belong to.
    std::deque<std::pair<QPointer<QObject>, std::function<void()>>> m_whenFree;
    MonitorEvents* m_events = nullptr;
    std::jthread m_thread;
    // Queued calls to the GUI thread are bound to it, so none runs once the monitor is gone.
    QObject m_guiAnchor;
};
