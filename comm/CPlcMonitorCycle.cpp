// The worker side of the online monitor: its job loop, the start checks, the poll cycle and the run and stop
// orders.
#include "comm/CPlcMonitor.h"

#include "comm/MonitorEvents.h"
#include "comm/MonitorRetryBudget.h"
#include "platform/Clock.h"
#include "platform/GuiThread.h"
#include "platform/TextCodec.h"

#include <QByteArray>
#include <algorithm>
#include <utility>
#include <vector>

namespace {
constexpr uint32_t kFailurePauseMs = 100;
constexpr uint32_t kCyclePauseMs = 1;
// Elements nobody asked for during this long are no longer polled.
constexpr uint32_t kWatchLifetimeMs = 5000;
// Room for the longest text a reply can carry.
constexpr int kTextRoom = CQVCommTool::kReplyBufferSize;
} // namespace

void CPlcMonitor::WorkerMain() {
    for (;;) {
        PlcOrder order = PlcOrder::None;
        uint64_t run = 0;
        {
            std::lock_guard lock(m_control);
            if (m_order != PlcOrder::None) {
                order = std::exchange(m_order, PlcOrder::None);
                m_orderWaiting = false;
            } else if (m_startRequest != 0) {
                run = m_startRequest;
                m_startRequest = 0;
            } else {
                m_workerAlive = false;
                break;
            }
        }
        if (order != PlcOrder::None)
            CarryOut(order);
        else if (Wanted(run))
            RunMonitor(run);
    }
    // The link was closed with the last job. Nothing of the monitor is touched from here on: it may be gone.
    GuiThread::WakeServers();
}

void CPlcMonitor::RunMonitor(uint64_t run) {
    const StartCheck check = CheckPlc();
    AnswerStart(run, check, m_settings.ConnectionType);
    if (check == StartCheck::Passed)
        PollLoop(run);
    m_link.Disconnect();
}

CPlcMonitor::StartCheck CPlcMonitor::CheckPlc() {
    m_settings.LoadCommSettings();
    if (!m_link.Connect(m_settings)) {
        m_link.Disconnect();
        return StartCheck::NoLink;
    }
    PlcInfo info;
    const bool answered = m_link.GetPlcInfo(info);
    m_link.Disconnect();
    if (!answered)
        return StartCheck::NoInformation;
    return info.Mode == 0 ? StartCheck::BootLoader : StartCheck::Passed;
}

void CPlcMonitor::PollLoop(uint64_t run) {
    MonitorRetryBudget budget;
    int state = NoLink;
    while (Wanted(run)) {
        if (ServeBetweenCycles(run))
            continue;
        if (!ReadPlcStatus(state)) {
            const bool lost = budget.StatusFailed();
            Pause(run, kFailurePauseMs);
            if (lost)
                Tell(run, [state](MonitorEvents& events) { events.MonitorLost(state); });
            Clock::Sleep(kCyclePauseMs);
            continue;
        }
        QString text;
        int byteLength = 0;
        if (!Proceed(run))
            continue;
        if (!ReadPlcMessage(text, byteLength))
            Pause(run, kFailurePauseMs);
        else if (!text.isEmpty())
            Tell(run, [text, byteLength](MonitorEvents& events) { events.PlcText(text, byteLength); });
        if (!Proceed(run))
            continue;
        const bool exchanged = ExchangeData(run);
        // A cycle cut short by a stop, a turn or an order reports nothing.
        if (!Proceed(run))
            continue;
        if (!exchanged)
            Pause(run, kFailurePauseMs);
        budget.CycleDone(exchanged);
        Tell(run, [state](MonitorEvents& events) { events.MonitorState(state); });
        Clock::Sleep(kCyclePauseMs);
    }
}

void CPlcMonitor::Pause(uint64_t run, uint32_t milliseconds) const {
    // In steps, so that a stop or a turn finds the link free within one of them.
    constexpr uint32_t kStepMs = 10;
    for (uint32_t slept = 0; slept < milliseconds && Proceed(run); slept += kStepMs)
        Clock::Sleep(std::min(kStepMs, milliseconds - slept));
}

bool CPlcMonitor::ServeBetweenCycles(uint64_t run) {
    std::unique_lock lock(m_control);
    if (m_order != PlcOrder::None) {
        // Asked for before any turn began (none is taken while one waits).
        const PlcOrder order = std::exchange(m_order, PlcOrder::None);
        m_orderWaiting = false;
        lock.unlock();
        CarryOut(order);
        return true;
    }
    if (!m_turn.load())
        return false;
    lock.unlock();
    m_link.Disconnect();
    lock.lock();
    m_parked = true;
    GuiThread::WakeServers();
    m_wake.wait(lock, [&] { return !m_turn.load() || !Wanted(run); });
    m_parked = false;
    return true;
}

void CPlcMonitor::CarryOut(PlcOrder order) {
    // On a link of its own, as a user of the PLC beside the poll: the poll's (kept open on Ethernet) goes first.
    m_link.Disconnect();
    m_settings.LoadCommSettings();
    OrderEnd end = OrderEnd::NoLink;
    if (m_link.Connect(m_settings))
        end = (order == PlcOrder::Run ? m_link.RunPlc() : m_link.StopPlc()) ? OrderEnd::Done : OrderEnd::Refused;
    m_link.Disconnect();
    AnswerOrder(order, end, m_settings.ConnectionType);
}

bool CPlcMonitor::ReadPlcStatus(int& state) {
    m_settings.LoadCommSettings();
    if (!m_link.Connect(m_settings)) {
        m_link.Disconnect();
        return false;
    }
    PlcInfo info;
    if (!m_link.GetPlcInfo(info)) {
        m_link.Disconnect();
        state = NoLink;
        return false;
    }
    state = info.RunState == 0 ? PlcRunning : info.RunState == 1 ? PlcStopped : OtherRunState;
    if (!KeepsLinkOpen())
        m_link.Disconnect();
    return true;
}

bool CPlcMonitor::ReadPlcMessage(QString& text, int& byteLength) {
    m_settings.LoadCommSettings();
    if (!KeepsLinkOpen() && !m_link.Connect(m_settings)) {
        m_link.Disconnect();
        return false;
    }
    QByteArray bytes(kTextRoom, '\0');
    int length = 0;
    if (!m_link.ReadPlcText(reinterpret_cast<uint8_t*>(bytes.data()), kTextRoom, length))
        return false;
    bytes.truncate(length);
    // The text ends at its first zero byte, as the window that shows it reads it.
    const qsizetype end = bytes.indexOf('\0');
    text = TextCodec::FromAnsi(end < 0 ? bytes : bytes.left(end));
    byteLength = length;
    if (!KeepsLinkOpen())
        m_link.Disconnect();
    return true;
}

bool CPlcMonitor::ExchangeData(uint64_t run) {
    if (!KeepsLinkOpen() && !m_link.Connect(m_settings)) {
        m_link.Disconnect();
        return false;
    }
    std::vector<CModAddr> writes = m_watch.TakeWrites();
    for (size_t i = 0; i < writes.size(); ++i) {
        if (!Proceed(run)) {
            m_watch.ReturnWrites(std::vector<CModAddr>(writes.begin() + static_cast<std::ptrdiff_t>(i), writes.end()));
            return false;
        }
        m_link.ModbusWrite(writes[i]);
    }
    std::vector<CModAddr> reads = m_watch.Snapshot();
    size_t done = 0;
    while (done < reads.size() && Proceed(run))
        m_link.ModbusRead(reads[done++]);
    const bool whole = done == reads.size();
    reads.resize(done);
    m_watch.Store(reads);
    if (!whole)
        return false;
    m_watch.Expire(Clock::TickCount(), kWatchLifetimeMs);
    if (!KeepsLinkOpen())
        m_link.Disconnect();
    return true;
}
