#include "comm/CPlcMonitor.h"

#include "comm/ConnectionFailureBox.h"
#include "comm/MonitorEvents.h"
#include "platform/Clock.h"
#include "platform/GuiThread.h"
#include "platform/PromptPort.h"

#include <QThread>

namespace {
constexpr int kNoInformationText = 773;
constexpr int kBootLoaderText = 623;
constexpr int kRunFailedText = 778;
constexpr int kStopFailedText = 779;
} // namespace

CPlcMonitor::CPlcMonitor(const CommTimings& timings) : m_link(timings) {
    m_settings.ConnectionType = CCommConfig::kUsb;
}

CPlcMonitor::~CPlcMonitor() {
    m_wantedRun = 0;
    m_paused = false;
    {
        std::lock_guard lock(m_control);
        m_startRequest = 0;
        m_order = PlcOrder::None;
    }
    m_wake.notify_all();
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

void CPlcMonitor::Report(uint64_t run, std::function<void()> call) {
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
    if (m_wantedRun.load() != 0)
        return false;
    const uint64_t run = ++m_lastRun;
    m_paused = false;
    m_wantedRun = run;
    return HandToWorker([&] {
        m_startRequest = run;
        return true;
    });
}

bool CPlcMonitor::StopMonitor() {
    m_wantedRun = 0;
    m_running = false;
    m_paused = false;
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
    return true;
}

bool CPlcMonitor::SuspendMonitor() {
    if (m_wantedRun.load() != 0)
        m_paused = true;
    WaitForWorker([this] { return !m_workerAlive || m_parked; });
    return true;
}

bool CPlcMonitor::ResumeMonitor() {
    {
        // Under the lock, so a worker about to wait cannot miss the change.
        std::lock_guard lock(m_control);
        m_paused = false;
    }
    m_wake.notify_all();
    return true;
}

void CPlcMonitor::WaitForWorker(const std::function<bool()>& idle) {
    // Not a plain wait: the worker may be sending to this thread and waiting for it.
    GuiThread::ServeSendsUntil([&] {
        std::lock_guard lock(m_control);
        return idle();
    });
}

bool CPlcMonitor::RunPlc() {
    return QueueOrder(PlcOrder::Run);
}

bool CPlcMonitor::StopPlc() {
    return QueueOrder(PlcOrder::Stop);
}

bool CPlcMonitor::QueueOrder(PlcOrder order) {
    return HandToWorker([&] {
        if (m_order != PlcOrder::None)
            return false;
        m_order = order;
        return true;
    });
}

bool CPlcMonitor::HandToWorker(const std::function<bool()>& leave) {
    bool launch = false;
    {
        std::lock_guard lock(m_control);
        if (!leave())
            return false;
        launch = !m_workerAlive;
        m_workerAlive = true;
    }
    m_wake.notify_all();
    if (launch)
        LaunchWorker();
    return true;
}

void CPlcMonitor::LaunchWorker() {
    // The thread before, if any, has left its work and ends by itself.
    QThread* thread = QThread::create([this] { WorkerMain(); });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    m_thread = thread;
    thread->start(QThread::LowPriority);
}

void CPlcMonitor::AnswerStart(uint64_t run, StartCheck check, int connectionType) {
    Report(run, [this, check, connectionType] {
        if (check == StartCheck::Passed) {
            m_running = true;
        } else {
            m_wantedRun = 0;
            if (check == StartCheck::NoLink)
                ShowConnectionFailure(connectionType);
            else if (check == StartCheck::NoInformation)
                PromptPort::MessageBox(kNoInformationText, MB_OK | MB_ICONERROR);
            else
                PromptPort::MessageBox(kBootLoaderText, MB_OK | MB_ICONINFORMATION);
        }
        if (m_events)
            m_events->MonitorStarted(check == StartCheck::Passed);
    });
}

void CPlcMonitor::AnswerOrder(PlcOrder order, bool done, bool linkOpened, int connectionType) {
    GuiThread::Post(&m_guiAnchor, [this, order, done, linkOpened, connectionType] {
        if (!linkOpened)
            ShowConnectionFailure(connectionType);
        else if (!done)
            PromptPort::MessageBox(order == PlcOrder::Run ? kRunFailedText : kStopFailedText, MB_OK | MB_ICONERROR);
        if (m_events)
            m_events->PlcCommandDone(done);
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
