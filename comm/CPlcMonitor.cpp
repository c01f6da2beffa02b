/*
 * Drives monitoring, PLC run and stop orders, and link turns from the GUI thread, handing jobs to
 * one worker thread through fields guarded by m_control and woken by m_wake. Each start gets a
 * fresh run number. Reports are posted to m_guiAnchor and dropped unless their run is still
 * wanted, so a stopped run's late answers vanish. Turns and stops mark the link busy, and calls
 * asked for meanwhile wait in m_whenFree to be taken up in order once it is free. Waits for the
 * worker serve queued GUI events but no user input.
 */
#include "comm/CPlcMonitor.h"

#include "comm/ConnectionFailureBox.h"
#include "comm/MonitorEvents.h"
#include "platform/Clock.h"
#include "platform/GuiThread.h"
#include "platform/InputFreeWait.h"
#include "platform/PromptPort.h"
#include "platform/ThreadStart.h"
#include "platform/WorkNotStarted.h"

#include <QCoreApplication>
#include <utility>

namespace {
constexpr int kNoInformationText = 773;
constexpr int kBootLoaderText = 623;
constexpr int kRunFailedText = 778;
constexpr int kStopFailedText = 779;
} // namespace

CPlcMonitor::CPlcMonitor(const CommTimings& timings) : m_link(timings) {
    m_settings.ConnectionType = CCommConfig::kUsb;
}

// Clears every job and the turn, so the woken worker finds nothing left to do, and the join then
// waits out its current request.
CPlcMonitor::~CPlcMonitor() {
    m_wantedRun = 0;
    {
        std::lock_guard lock(m_control);
        m_startRequest = 0;
        m_order = PlcOrder::None;
        m_turn = false;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void CPlcMonitor::Report(uint64_t run, std::function<void()> call) {
    // The run is checked when the call runs, not when it is posted.
    GuiThread::Post(&m_guiAnchor, [this, run, call = std::move(call)] {
        if (Wanted(run))
            call();
    });
}

void CPlcMonitor::Tell(uint64_t run, std::function<void(MonitorEvents&)> report) {
    Report(run, [this, report = std::move(report)] {
        if (m_events)
            report(*m_events);
    });
}

bool CPlcMonitor::StartMonitor() {
    // A second start is refused while one is on, asked for or deferred.
    if (m_wantedRun.load() != 0 || m_startDeferred)
        return false;
    if (LinkBusy()) {
        m_startDeferred = true;
        m_whenFree.emplace_back(&m_guiAnchor, [this] {
            // The exchange lets StopMonitor cancel a deferred start by clearing the flag first.
            if (std::exchange(m_startDeferred, false))
                StartMonitor();
        });
        return true;
    }
    // Run numbers only grow, so reports of an earlier run never match Wanted again.
    const uint64_t run = ++m_lastRun;
    m_wantedRun = run;
    return HandToWorker([&] {
        m_startRequest = run;
        return true;
    });
}

bool CPlcMonitor::IsStarting() const {
    return m_startDeferred || (m_wantedRun.load() != 0 && !m_running.load());
}

bool CPlcMonitor::StopMonitor() {
    // A stop under way reports for both.
    if (m_stopping)
        return true;
    m_startDeferred = false;
    m_stopping = true;
    EndMonitoring();
    m_stopping = false;
    LinkFreed();
    return true;
}

void CPlcMonitor::EndMonitoring() {
    // Clearing the wanted run first makes Proceed false, so the worker leaves after its current
    // exchange. The wait below ends once it is no longer alive.
    m_wantedRun = 0;
    m_running = false;
    {
        std::lock_guard lock(m_control);
        m_startRequest = 0;
    }
    m_wake.notify_all();
    WaitForWorker([this] { return !m_workerAlive; });
    if (m_events) {
        m_events->MonitorState(NoLink);
        m_events->RefreshWatch();
    }
}

LinkTurn CPlcMonitor::TakeTurn(LinkTurn::Monitor mode) {
    if (m_turnHeld)
        return LinkTurn::Refused();
    // Set before waiting, so calls arriving meanwhile see the link busy and queue.
    m_turnHeld = true;
    {
        // Under the lock, so a worker about to take its next step cannot miss it.
        std::lock_guard lock(m_control);
        m_turn = true;
    }
    m_wake.notify_all();
    // A worker parked with no order left has closed its link.
    WaitForWorker([this] { return !m_workerAlive || (m_parked && m_order == PlcOrder::None); });
    // The answers of a start check or an order that ended meanwhile, with their messages, come first.
    QCoreApplication::sendPostedEvents(&m_guiAnchor, QEvent::MetaCall);
    const bool monitorWasOn = m_wantedRun.load() != 0;
    if (mode == LinkTurn::Monitor::Stop && monitorWasOn && !m_stopping) {
        m_stopping = true;
        EndMonitoring();
        m_stopping = false;
    }
    // The turn records whether monitoring was on before any stop.
    return LinkTurn(*this, monitorWasOn);
}

void CPlcMonitor::EndTurn(bool restartMonitor) {
    {
        std::lock_guard lock(m_control);
        m_turn = false;
    }
    m_wake.notify_all();
    m_turnHeld = false;
    // StartMonitor runs only after m_turnHeld is cleared; otherwise it would defer itself.
    if (restartMonitor)
        StartMonitor();
    LinkFreed();
}

void CPlcMonitor::WhenLinkFree(QObject* context, std::function<void()> call) {
    // Waiting calls go first, so a new one never overtakes them.
    if (!LinkBusy() && m_whenFree.empty()) {
        call();
        return;
    }
    m_whenFree.emplace_back(context, std::move(call));
    LinkFreed();
}

void CPlcMonitor::LinkFreed() {
    if (!LinkBusy() && !m_whenFree.empty())
        GuiThread::Post(&m_guiAnchor, [this] { TakeUpWaiting(); });
}

void CPlcMonitor::TakeUpWaiting() {
    // Each call may take a turn or stop; the rest wait for its end then.
    while (!LinkBusy() && !m_whenFree.empty()) {
        auto [context, call] = std::move(m_whenFree.front());
        m_whenFree.pop_front();
        // A destroyed context leaves the QPointer null, and its call is dropped.
        if (context)
            call();
    }
}

void CPlcMonitor::WaitForWorker(const std::function<bool()>& idle) {
    const auto done = [&] {
        std::lock_guard lock(m_control);
        return idle();
    };
    if (done())
        return;
    // Copied so the end of the wait reaches the same receiver as its start.
    MonitorEvents* const events = m_events;
    if (events)
        events->WaitingForLink(true);
    InputFreeWait::Until(done);
    if (events)
        events->WaitingForLink(false);
}

bool CPlcMonitor::RunPlc() {
    return QueueOrder(PlcOrder::Run);
}

bool CPlcMonitor::StopPlc() {
    return QueueOrder(PlcOrder::Stop);
}

bool CPlcMonitor::QueueOrder(PlcOrder order) {
    if (LinkBusy()) {
        // Retried once the link is free, going through the same checks then.
        WhenLinkFree(&m_guiAnchor, [this, order] { QueueOrder(order); });
        return true;
    }
    return HandToWorker([&] {
        if (m_order != PlcOrder::None)
            return false;
        m_order = order;
        // Makes Proceed false, so the poll stops between requests to carry out the order.
        m_orderWaiting = true;
        return true;
    });
}

bool CPlcMonitor::HandToWorker(const std::function<bool()>& leave) {
    bool launch = false;
    {
        std::lock_guard lock(m_control);
        if (!leave())
            return false;
        // A worker still alive takes the job from the shared fields; a thread starts only when
        // none is alive.
        launch = !m_workerAlive;
        m_workerAlive = true;
    }
    m_wake.notify_all();
    if (launch && !LaunchWorker())
        AnswerJobsWithoutWorker();
    return true;
}

bool CPlcMonitor::LaunchWorker() {
    // The thread before, if any, has left its work and is ending.
    if (m_thread.joinable())
        m_thread.join();
    m_thread = TryStartThread([this] { WorkerMain(); });
    return m_thread.joinable();
}

void CPlcMonitor::AnswerJobsWithoutWorker() {
    uint64_t run = 0;
    PlcOrder order = PlcOrder::None;
    {
        std::lock_guard lock(m_control);
        // Jobs are taken and cleared under the lock, then answered with the no-worker messages
        // outside it.
        run = std::exchange(m_startRequest, 0);
        order = std::exchange(m_order, PlcOrder::None);
        m_orderWaiting = false;
        m_workerAlive = false;
    }
    if (run != 0)
        AnswerStart(run, StartCheck::NoWorker, 0);
    if (order != PlcOrder::None)
        AnswerOrder(order, OrderEnd::NoWorker, 0);
}

void CPlcMonitor::AnswerStart(uint64_t run, StartCheck check, int connectionType) {
    Report(run, [this, check, connectionType] {
        if (check == StartCheck::Passed) {
            m_running = true;
        } else {
            // A failed check ends the run, so a new start is accepted.
            m_wantedRun = 0;
            if (check == StartCheck::NoLink)
                ShowConnectionFailure(connectionType);
            else if (check == StartCheck::NoWorker)
                ShowWorkNotStarted();
            else if (check == StartCheck::NoInformation)
                PromptPort::MessageBox(kNoInformationText, MB_OK | MB_ICONERROR);
            else
                PromptPort::MessageBox(kBootLoaderText, MB_OK | MB_ICONINFORMATION);
        }
        if (m_events)
            m_events->MonitorStarted(check == StartCheck::Passed);
    });
}

void CPlcMonitor::AnswerOrder(PlcOrder order, OrderEnd end, int connectionType) {
    // Posted without a run check, so an order's answer comes even after monitoring has stopped.
    GuiThread::Post(&m_guiAnchor, [this, order, end, connectionType] {
        if (end == OrderEnd::NoLink)
            ShowConnectionFailure(connectionType);
        else if (end == OrderEnd::NoWorker)
            ShowWorkNotStarted();
        else if (end == OrderEnd::Refused)
            PromptPort::MessageBox(order == PlcOrder::Run ? kRunFailedText : kStopFailedText, MB_OK | MB_ICONERROR);
        if (m_events)
            m_events->PlcCommandDone(end == OrderEnd::Done);
    });
}

void CPlcMonitor::WatchElement(CModAddr& element) {
    m_watch.Watch(element, Clock::TickCount());
}

void CPlcMonitor::QueueWrite(const CModAddr& element) {
    m_watch.QueueWrite(element);
}

bool CPlcMonitor::AddWatch(const CModAddr& element) {
    m_watch.Add(element, Clock::TickCount());
    return true;
}
