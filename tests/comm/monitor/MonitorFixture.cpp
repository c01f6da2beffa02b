/*
 * Records what the monitor reports and gives the monitor tests their setup and waiting helpers.
 * RecordedEvents appends each report to one list, checking that it arrived on the GUI thread, and
 * answers counts and searches over index ranges of that list. The fixture loads Pelmira's
 * resources with the program folder pointing at the built program, routes PromptPort's texts
 * through them, and creates a monitor that reports to the recorder. The waiting helpers spin the
 * GUI thread's event loop until a count of recorded events or of requests in the simulator's log
 * grows, so a test only sees reports once they have been delivered to the GUI thread.
 */
#include "tests/comm/monitor/MonitorFixture.h"

#include "comm/PlcInfo.h"
#include "platform/ProgramFolder.h"
#include "platform/PromptPort.h"
#include "tests/support/EventLoop.h"

#include <thread>
#include "tests/support/TestPaths.h"

void RecordedEvents::Add(Kind kind, int value, const QString& text) {
    // EXPECT rather than ASSERT, so that a report from the wrong thread is flagged and still
    // recorded.
    EXPECT_TRUE(OnGuiThread()) << "a report arrived off the GUI thread";
    events.append(Event{kind, value, text});
}

// A `from` at or past the end counts nothing and returns 0.
int RecordedEvents::Count(Kind kind, int from) const {
    int count = 0;
    for (qsizetype i = from; i < events.size(); ++i)
        count += events[i].kind == kind ? 1 : 0;
    return count;
}

// Scans backwards; for Started and OrderDone the value is 1 for success and 0 for failure.
std::optional<int> RecordedEvents::Last(Kind kind) const {
    for (qsizetype i = events.size() - 1; i >= 0; --i)
        if (events[i].kind == kind)
            return events[i].value;
    return std::nullopt;
}

// A negative `to` means the end of the list; StatesFrom(5, 9) looks at events 5 to 8 only.
QList<int> RecordedEvents::StatesFrom(int from, int to) const {
    QList<int> states;
    for (qsizetype i = from; i < (to < 0 ? events.size() : to); ++i)
        if (events[i].kind == State)
            states << events[i].value;
    return states;
}

// `occurrence` counts down on each match, so 2 returns the index of the second match; 0 or less
// never reaches zero again and yields -1.
int RecordedEvents::IndexOf(Kind kind, int occurrence) const {
    for (int i = 0; i < events.size(); ++i)
        if (events[i].kind == kind && --occurrence == 0)
            return i;
    return -1;
}

// The timings are kept until SetUp builds the monitor with them.
MonitorFixture::MonitorFixture(const plcsim::PlcState& initial, const CommTimings& timings)
    : link(GetParam(), initial), m_timings(timings) {}

void MonitorFixture::SetUp() {
    {
        const ProgramFolder::ScopedOverride builtProgram(TestPaths::BuiltProgram());
        // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs
        // without a monitor.
        ASSERT_TRUE(resources.Load(QStringLiteral("Pelmira"))) << resources.ErrorString().toStdString();
    }
    // The loader captures this fixture; TearDown resets it before the fixture and its resources
    // are gone.
    PromptPort::SetStringLoader([this](int id) { return resources.LoadString(id); });
    monitor = std::make_unique<CPlcMonitor>(m_timings);
    monitor->SetEvents(&events);
}

void MonitorFixture::TearDown() {
    // The monitor is destroyed first, while the string loader still reads from this fixture's
    // resources.
    monitor.reset();
    PromptPort::ResetStringLoader();
}

bool MonitorFixture::WaitFor(const std::function<bool()>& condition) {
    return ProcessEventsUntil(condition);
}

bool MonitorFixture::Start() {
    // Counting Started answers beforehand lets a second Start in the same test wait for its own
    // answer rather than an earlier one.
    const int answers = events.Count(RecordedEvents::Started);
    EXPECT_TRUE(monitor->StartMonitor());
    // True only when a new answer arrived and the latest answer reports success; a refused start
    // therefore returns false once its failure answer arrives.
    return WaitFor([&] { return events.Count(RecordedEvents::Started) > answers; }) &&
           events.Last(RecordedEvents::Started) == 1;
}

void MonitorFixture::Settle() {
    const int done = events.Count(RecordedEvents::OrderDone);
    // An order the worker carries out after whatever it was doing, so its completion marks the end
    // of earlier work.
    ASSERT_TRUE(monitor->StopPlc());
    ASSERT_TRUE(WaitFor([&] { return events.Count(RecordedEvents::OrderDone) > done; }));
}

bool MonitorFixture::WaitForStates(int count) {
    // The target is fixed before waiting: with 3 states recorded and a count of 2, it waits until
    // there are 5.
    const int target = events.Count(RecordedEvents::State) + count;
    return WaitFor([&] { return events.Count(RecordedEvents::State) >= target; });
}

bool MonitorFixture::WaitForValue(CModAddr& element) {
    return WaitFor([&] {
        // The element is asked for again on each spin; Status 0 is taken to mean it has a value.
        monitor->WatchElement(element);
        return element.Status == 0;
    });
}

ManualClock& MonitorFixture::UseManualClock() {
    // Built on first use, which also installs it as the clock source; later calls return the same
    // clock.
    if (!manualClock)
        manualClock.emplace();
    return *manualClock;
}

int MonitorFixture::CommandCount(int code) {
    int count = 0;
    // Counts over the whole log, not only since the last start.
    for (const plcsim::LoggedRequest& request : link.Sim().log().entries())
        count += !request.modbus && request.code == code ? 1 : 0;
    return count;
}

int MonitorFixture::ModbusCount(int function, int wireAddress) {
    int count = 0;
    for (const plcsim::LoggedRequest& request : link.Sim().log().entries())
        count += request.modbus && request.code == function && request.address == wireAddress ? 1 : 0;
    return count;
}

QStringList MonitorFixture::ShownTexts() const {
    QStringList texts;
    for (const ShownPrompt& prompt : prompts.Shown())
        texts << prompt.text;
    return texts;
}

bool MonitorFixture::OwnLinkAnswers() const {
    bool answered = false;
    // The check runs on a thread of its own, since the fixture treats a link call on the GUI
    // thread as a failure.
    std::thread other([&] {
        CQVCommTool own(CommTimings{});
        PlcInfo info;
        answered = own.Connect(link.Settings()) && own.GetPlcInfo(info);
        own.Disconnect();
    });
    // Joined before the flag written by the thread is read.
    other.join();
    return answered;
}
