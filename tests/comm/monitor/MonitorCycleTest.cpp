// The online monitor's cycle over TCP: one connection for all cycles, the life of a watched element, the retry
// budget, stopping and starting at once, the PLC's text, orders and turns beside the poll, and run and stop.
#include "comm/ConnectionFailureBox.h"
#include "platform/PromptPort.h"
#include "platform/TextCodec.h"
#include "tests/comm/ElementRecord.h"
#include "tests/comm/monitor/MonitorFixture.h"

#include <QCoreApplication>

using namespace plcsim;
using Kind = SimulatedPlcLink::Kind;

namespace {

class MonitorCycle : public MonitorFixture {
protected:
    // The log's entries after the `n`-th PLC-information request from entry `from` on.
    QList<LoggedRequest> AfterInfoRequest(qsizetype from, int n) {
        const QList<LoggedRequest> log = link.Sim().log().entries();
        qsizetype i = from;
        for (int seen = 0; i < log.size() && seen < n; ++i)
            seen += !log[i].modbus && log[i].code == 1 ? 1 : 0;
        return log.mid(i);
    }
};

// Replies held back a whole second, waited for with the product's own timings.
class MonitorWithSlowReplies : public MonitorFixture {
protected:
    MonitorWithSlowReplies() : MonitorFixture(PlcState::running(), CommTimings{}) {}
};

} // namespace

TEST_P(MonitorCycle, FiftyCyclesUseOneConnection) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitForStates(50));
    // One more for the start's check, which closes its own.
    EXPECT_EQ(link.Sim().tcpConnections(), 2);
}

TEST_P(MonitorCycle, AnElementAskedForOnceIsPolledFor5000msThenDropped) {
    ManualClock& clock = UseManualClock();
    clock.Set(1000);
    ASSERT_TRUE(Start());
    CModAddr element = Element(16, 100, 4);
    monitor->WatchElement(element);
    ASSERT_TRUE(WaitFor([&] { return ModbusCount(3, 99) > 0; }));

    clock.Set(6000);
    qsizetype from = link.Sim().log().size();
    const int reads = ModbusCount(3, 99);
    ASSERT_TRUE(WaitFor([&] { return AfterInfoRequest(from, 3).size() > 0; }));
    EXPECT_GE(ModbusCount(3, 99), reads + 2);

    clock.Set(6001);
    from = link.Sim().log().size();
    ASSERT_TRUE(WaitFor([&] { return AfterInfoRequest(from, 3).size() > 0; }));
    // The cycle under way reads it a last time and drops it; the next ones do not read it.
    for (const LoggedRequest& request : AfterInfoRequest(from, 2))
        EXPECT_FALSE(request.modbus && request.address == 99) << "read at " << request.atMs << " ms";

    // Asked again, it is watched anew and has no value yet.
    element.Status = 7;
    monitor->WatchElement(element);
    EXPECT_EQ(element.Status, 7);
    monitor->WatchElement(element);
    EXPECT_EQ(element.Status, 1);
}

TEST_P(MonitorCycle, FailedStatusReadsUseUpTheBudgetBeforeTheLinkCountsAsLost) {
    UseManualClock(); // the retry pauses pass without waiting
    const struct {
        int goodCycles;
        int failures;
        int lostReports;
    } cases[] = {{0, 99, 0}, {0, 100, 1}, {1, 49, 0}, {1, 50, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.goodCycles << " good cycles, " << c.failures << " failures");
        Fault refused{FaultKind::Status, FaultTarget::command(1), c.failures, 0};
        refused.skip = 1 + c.goodCycles; // the start's check, then the good cycles
        link.Sim().addFault(refused);
        const int from = events.events.size();
        ASSERT_TRUE(Start());
        // Failed cycles report no state: the first state after them is the recovery's.
        ASSERT_TRUE(WaitFor([&] { return events.Count(RecordedEvents::State, from) > c.goodCycles; }));
        EXPECT_EQ(events.Count(RecordedEvents::Lost, from), c.lostReports);
        monitor->StopMonitor();
        Settle();
        link.Sim().clearFaults();
    }
}

TEST_P(MonitorCycle, AStartRightAfterAStopWaitsForTheOldRunAndHearsNothingOfIt) {
    link.Sim().addFault(FaultKind::Delay, FaultTarget::any(), 0, 30);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitForStates(2));
    const int stoppedAt = events.events.size();
    monitor->StopMonitor();
    ASSERT_TRUE(Start());
    EXPECT_EQ(events.StatesFrom(stoppedAt, events.IndexOf(RecordedEvents::Started, 2)), QList<int>({0}));
    ASSERT_TRUE(WaitForStates(2));

    const int stoppedAgainAt = events.events.size();
    monitor->StopMonitor();
    Settle();
    EXPECT_EQ(events.StatesFrom(stoppedAgainAt), QList<int>({0}));
    EXPECT_EQ(link.Sim().maxOutstanding(), 1);
}

TEST_P(MonitorCycle, ThePlcsTextIsReportedWholeAndAnEmptyOneNotAtAll) {
    const QString lines = QStringLiteral("第一行\n第二行\n");
    // The longest text a reply over TCP carries.
    QByteArray longest(1011, 'x');
    longest[500] = '\n';
    link.Sim().update([&](PlcState& s) { s.texts = {QByteArray(), TextCodec::ToGbk(lines), longest}; });
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitFor([&] { return link.Sim().state().texts.isEmpty(); }));
    ASSERT_TRUE(WaitForStates(2));
    QList<RecordedEvents::Event> texts;
    for (const RecordedEvents::Event& event : events.events)
        if (event.kind == RecordedEvents::Text)
            texts << event;
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0].text, lines);
    EXPECT_EQ(texts[0].value, TextCodec::ToGbk(lines).size());
    EXPECT_EQ(texts[1].text, QString::fromLatin1(longest));
    EXPECT_EQ(texts[1].value, 1011);
}

TEST_P(MonitorCycle, AnOrderWhileMonitoringGoesOverALinkOfItsOwnAndPollingGoesOn) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitForStates(1));
    const int connections = link.Sim().tcpConnections();
    ASSERT_TRUE(monitor->RunPlc());
    ASSERT_TRUE(WaitFor([&] { return events.Count(RecordedEvents::OrderDone) == 1; }));
    EXPECT_EQ(events.Last(RecordedEvents::OrderDone), 1);
    // The poll's connection was closed for the order's own.
    const int orderedAt = events.events.size();
    ASSERT_TRUE(WaitFor([&] { return events.Count(RecordedEvents::State, orderedAt) > 0; }));
    EXPECT_EQ(link.Sim().tcpConnections(), connections + 2);
    EXPECT_EQ(link.Sim().collisions().total(), 0);
}

TEST_P(MonitorCycle, APausingTurnClosesTheLinkAndPollingAndOrdersGoOnAfterIt) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitForStates(1));
    {
        const LinkTurn turn = monitor->TakeTurn(LinkTurn::Monitor::Pause);
        EXPECT_TRUE(turn.MonitorWasOn());
        EXPECT_TRUE(monitor->IsRunning());
        // Refused to whoever asks from inside it; an order waits for its end.
        EXPECT_FALSE(monitor->TakeTurn(LinkTurn::Monitor::Stop).Granted());
        EXPECT_TRUE(monitor->RunPlc());
        EXPECT_TRUE(OwnLinkAnswers());
        QCoreApplication::processEvents();
        EXPECT_EQ(CommandCount(3), 0);
    }
    ASSERT_TRUE(WaitFor([&] { return events.Count(RecordedEvents::OrderDone) == 1; }));
    EXPECT_EQ(CommandCount(3), 1);
    const int resumedAt = events.events.size();
    ASSERT_TRUE(WaitFor([&] { return events.Count(RecordedEvents::State, resumedAt) > 0; }));
    EXPECT_EQ(link.Sim().collisions().total(), 0);
}

TEST_P(MonitorCycle, RunAndStopShowTheirFailures) {
    const struct {
        const char* order;
        bool run;
        std::function<void()> arrange;
        std::function<QString()> text;
    } cases[] = {
        {"run refused", true, [&] { link.Sim().addFault(FaultKind::Status, FaultTarget::command(3), 1, 0); },
         [] { return PromptPort::LoadString(778); }},
        {"stop refused", false, [&] { link.Sim().addFault(FaultKind::Status, FaultTarget::command(2), 1, 0); },
         [] { return PromptPort::LoadString(779); }},
        {"no link", true, [&] { link.SetOpens(false); }, [] { return ConnectionFailureText(CCommConfig::kEthernet); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        c.arrange();
        const int done = events.Count(RecordedEvents::OrderDone);
        prompts.AnswerMessageBox(IDOK);
        ASSERT_TRUE(c.run ? monitor->RunPlc() : monitor->StopPlc());
        ASSERT_TRUE(WaitFor([&] { return events.Count(RecordedEvents::OrderDone) > done; }));
        EXPECT_EQ(events.Last(RecordedEvents::OrderDone), 0);
        ASSERT_FALSE(prompts.Shown().isEmpty());
        EXPECT_EQ(prompts.Shown().back().text, c.text());
        EXPECT_EQ(prompts.Shown().back().Icon(), MB_ICONERROR);
    }
}

TEST_P(MonitorWithSlowReplies, StartRunAndStopNeverWaitOnTheGuiThreadAndStoppingWaitsForOneRequest) {
    link.Sim().addFault(FaultKind::Delay, FaultTarget::any(), 0, 1000);
    ASSERT_TRUE(monitor->StartMonitor());
    EXPECT_TRUE(events.events.isEmpty());
    EXPECT_FALSE(monitor->StartMonitor());
    ASSERT_TRUE(WaitFor([&] { return events.Count(RecordedEvents::Started) == 1; }));
    EXPECT_TRUE(monitor->IsRunning());

    ASSERT_TRUE(monitor->RunPlc());
    EXPECT_FALSE(monitor->StopPlc());
    ASSERT_TRUE(WaitFor([&] { return events.Count(RecordedEvents::OrderDone) == 1; }));
    EXPECT_EQ(events.Last(RecordedEvents::OrderDone), 1);
    EXPECT_EQ(link.Sim().state().runState, 0);

    // Stopping waits for the request under way and its link's close.
    const int stoppedAt = events.events.size();
    EXPECT_TRUE(monitor->StopMonitor());
    EXPECT_EQ(events.StatesFrom(stoppedAt), QList<int>({0}));

    // Monitoring off, the order runs on a worker of its own.
    ASSERT_TRUE(monitor->StopPlc());
    ASSERT_TRUE(WaitFor([&] { return events.Count(RecordedEvents::OrderDone) == 2; }));
    EXPECT_EQ(events.Last(RecordedEvents::OrderDone), 1);
    EXPECT_EQ(link.Sim().state().runState, 1);
    EXPECT_EQ(events.StatesFrom(stoppedAt), QList<int>({0}));
}

INSTANTIATE_TEST_SUITE_P(Tcp, MonitorWithSlowReplies, ::testing::Values(Kind::Tcp),
                         [](const auto& info) { return std::string(KindName(info.param)); });

INSTANTIATE_TEST_SUITE_P(Tcp, MonitorCycle, ::testing::Values(Kind::Tcp),
                         [](const auto& info) { return std::string(KindName(info.param)); });
