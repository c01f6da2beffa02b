#pragma once
#include "comm/CPlcMonitor.h"
#include "comm/MonitorEvents.h"
#include "platform/Clock.h"
#include "platform/widgets/ResourceLibrary.h"
#include "tests/comm/GuiThreadLinkCheck.h"
#include "tests/comm/SimulatedPlcLink.h"
#include "tests/support/ScriptedPrompts.h"

#include <QList>
#include <QString>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// What the monitor reported, in order of arrival. Every report must arrive on the GUI thread.
class RecordedEvents : public MonitorEvents {
public:
    enum Kind { State, Lost, Text, Refresh, Started, OrderDone };
    struct Event {
        Kind kind;
        int value = 0;
        QString text;
    };

    void MonitorState(int state) override { Add(State, state); }
    void MonitorLost(int state) override { Add(Lost, state); }
    void PlcText(const QString& text, int byteLength) override { Add(Text, byteLength, text); }
    void RefreshWatch() override { Add(Refresh); }
    void MonitorStarted(bool started) override { Add(Started, started ? 1 : 0); }
    void PlcCommandDone(bool done) override { Add(OrderDone, done ? 1 : 0); }

    int Count(Kind kind, int from = 0) const;
    // The value of the last event of the kind; none when there is none.
    std::optional<int> Last(Kind kind) const;
    // States reported by the events from `from` up to `to` (exclusive; -1 the end).
    QList<int> StatesFrom(int from, int to = -1) const;
    // The index of the `occurrence`-th event of the kind (from 1); -1 when there is none.
    int IndexOf(Kind kind, int occurrence) const;

    QList<Event> events;

private:
    void Add(Kind kind, int value = 0, const QString& text = QString());
};

// A clock the test sets by hand; the monitor's pauses take no time, so cycles follow each other at once.
class ManualClock final : public Clock::Source {
public:
    ManualClock() : m_installation(*this) {}
    uint32_t TickCount() override { return m_now.load(); }
    void Sleep(uint32_t milliseconds) override { m_slept.fetch_add(milliseconds); }

    void Set(uint32_t now) { m_now = now; }
    uint64_t Slept() const { return m_slept.load(); }

private:
    std::atomic<uint32_t> m_now{0};
    std::atomic<uint64_t> m_slept{0};
    Clock::ScopedSource m_installation;
};

// The simulated PLC on the link of the test parameter, Pelmira's texts for the messages, every prompt scripted,
// every link call on the GUI thread a failure, and a monitor reporting to a recorder.
class MonitorFixture : public ::testing::TestWithParam<SimulatedPlcLink::Kind> {
protected:
    explicit MonitorFixture(const plcsim::PlcState& initial = plcsim::PlcState::running(),
                            const CommTimings& timings = CommTimings{});
    void SetUp() override;
    void TearDown() override;

    // Runs the GUI thread's events until the condition holds; a guard against hanging, not a timing check.
    static bool WaitFor(const std::function<bool()>& condition);
    // Starts monitoring and waits for the answer.
    bool Start();
    // Waits until the worker has carried out a stop order, so whatever it did before is over.
    void Settle();
    // Waits until `count` more states were reported than there are now.
    bool WaitForStates(int count);
    // Asks for the element until it has a value.
    bool WaitForValue(CModAddr& element);
    // A clock set by hand from now on. The fixture owns it, so it outlives the monitor's worker, which sleeps
    // on it until the monitor is gone.
    ManualClock& UseManualClock();
    // Requests logged by the simulator with this command code, or Modbus function and wire address.
    int CommandCount(int code);
    int ModbusCount(int function, int wireAddress);
    // The texts of the messages shown so far.
    QStringList ShownTexts() const;
    // Whether another user of the PLC, on a link of its own and a thread of its own, gets its answer.
    bool OwnLinkAnswers() const;

    SimulatedPlcLink link;
    ResourceLibrary resources;
    ScriptedPrompts prompts;
    GuiThreadLinkCheck noLinkCallOnGui;
    RecordedEvents events;
    // Before the monitor, so that it outlives the monitor's worker (UseManualClock).
    std::optional<ManualClock> manualClock;
    std::unique_ptr<CPlcMonitor> monitor;

private:
    CommTimings m_timings;
};
