// The online monitor on TCP, the pseudo-terminal and the fake USB link: the start checks, a running PLC's state
// and values, a write queued while the link is down, and a stop or a turn that returns with the monitor's link
// closed.
#include "comm/ConnectionFailureBox.h"
#include "platform/PromptPort.h"
#include "tests/comm/ElementRecord.h"
#include "tests/comm/monitor/MonitorFixture.h"

using namespace plcsim;
using Kind = SimulatedPlcLink::Kind;

namespace {

using MonitorOnEachLink = MonitorFixture;

} // namespace

TEST_P(MonitorOnEachLink, AStartWhoseCheckFailsShowsWhyAndLeavesMonitoringOff) {
    // Read once up front because the expected text for a link that does not open depends on the
    // parameter's link kind.
    const int connectionType = link.Settings().ConnectionType;
    const struct {
        const char* failure;
        std::function<void()> arrange;
        std::function<void()> undo;
        QString text;
        unsigned icon;
    } cases[] = {
        {"boot loader", [&] { link.Sim().update([](PlcState& s) { s.mode = 0; }); },
         [&] { link.Sim().update([](PlcState& s) { s.mode = 1; }); }, PromptPort::LoadString(623), MB_ICONINFORMATION},
        {"no PLC information", [&] { link.Sim().addFault(FaultKind::Status, FaultTarget::command(1), 1, 0); }, [] {},
         PromptPort::LoadString(773), MB_ICONERROR},
        {"link does not open", [&] { link.SetOpens(false); }, [&] { link.SetOpens(true); },
         ConnectionFailureText(connectionType), MB_ICONERROR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure);
        c.arrange();
        // Counts taken before each start, so every case is judged only by what it caused itself.
        const int shown = prompts.Shown().size();
        const int infoRequests = CommandCount(1);
        // One OK for the single message each failing start is expected to show.
        prompts.AnswerMessageBox(IDOK);
        EXPECT_FALSE(Start());
        ASSERT_EQ(prompts.Shown().size(), shown + 1);
        EXPECT_EQ(prompts.Shown().back().text, c.text);
        EXPECT_EQ(prompts.Shown().back().Icon(), c.icon);
        EXPECT_FALSE(monitor->IsRunning());
        EXPECT_EQ(events.Count(RecordedEvents::State), 0);
        // Only the check's own request reached the PLC: nothing polls.
        EXPECT_LE(CommandCount(1), infoRequests + 1);
        c.undo();
    }
    // No message came up empty, so each text id used by these failures resolved to a text.
    EXPECT_FALSE(ShownTexts().contains(QString()));
    // With all three failures undone, a start must succeed again.
    EXPECT_TRUE(Start());
}

TEST_P(MonitorOnEachLink, ARunningPlcReportsItsStateAndWatchedElementsGetItsValues) {
    // Wire addresses are one below the element numbers: word element 100 reads register 99, double
    // word 201 reads registers 200 and 201, and coil element 8 reads coil 7.
    link.Sim().update([](PlcState& s) {
        s.modbus.setReg(ModbusTables::HoldingRegisters, 99, 0x1234);
        s.modbus.setReg(ModbusTables::HoldingRegisters, 200, 0x5678);
        s.modbus.setReg(ModbusTables::HoldingRegisters, 201, 0x9ABC);
        s.modbus.setBit(ModbusTables::Coils, 7, true);
    });
    ASSERT_TRUE(Start());
    EXPECT_TRUE(monitor->IsRunning());
    CModAddr word = Element(16, 100, 4);
    CModAddr doubleWord = Element(32, 201, 4, 2);
    CModAddr coil = Element(1, 8, 0);
    ASSERT_TRUE(WaitForValue(word));
    ASSERT_TRUE(WaitForValue(doubleWord));
    ASSERT_TRUE(WaitForValue(coil));
    // Each register lands low byte first: 0x1234 gives Value[0] 0x34 and Value[1] 0x12.
    EXPECT_EQ(word.Value[0], 0x34);
    EXPECT_EQ(word.Value[1], 0x12);
    // Register 200 comes before register 201, each low byte first, so 0x5678 and 0x9ABC give the
    // bytes 78 56 bc 9a.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(doubleWord.Value.data()), 4).toHex(), "7856bc9a");
    EXPECT_EQ(coil.Value[0] & 1, 1);
    ASSERT_TRUE(WaitForStates(1));
    EXPECT_EQ(events.Last(RecordedEvents::State), CPlcMonitor::PlcRunning);

    const int stoppedAt = events.events.size();
    EXPECT_TRUE(monitor->StopMonitor());
    EXPECT_FALSE(monitor->IsRunning());
    // The stop delivers exactly two reports before it returns: the no-link state, then a request
    // to refresh the watch.
    ASSERT_EQ(events.events.size(), stoppedAt + 2);
    EXPECT_EQ(events.events[stoppedAt].kind, RecordedEvents::State);
    EXPECT_EQ(events.events[stoppedAt].value, CPlcMonitor::NoLink);
    EXPECT_EQ(events.events[stoppedAt + 1].kind, RecordedEvents::Refresh);
}

TEST_P(MonitorOnEachLink, AWriteQueuedWhileTheLinkIsDownIsSentOnceItComesBack) {
    // The manual clock makes each retry pause instant but adds its length to Slept, so a wait on
    // Slept measures pauses, not real time.
    ManualClock& clock = UseManualClock();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitForStates(1));
    link.SetOpens(false);
    // Each failed cycle pauses 100 ms; a cycle under way when the link went down pauses at most twice.
    const uint64_t downAt = clock.Slept();
    ASSERT_TRUE(WaitFor([&] { return clock.Slept() >= downAt + 300; }));
    CModAddr write = Element(16, 50, 4);
    // Low byte first, so these bytes are expected to arrive as 0x0102 in register 49, one below
    // element 50.
    write.Value[0] = 0x02;
    write.Value[1] = 0x01;
    monitor->QueueWrite(write);
    const uint64_t queuedAt = clock.Slept();
    ASSERT_TRUE(WaitFor([&] { return clock.Slept() >= queuedAt + 300; }));
    // Function 6, writing a single register, has not reached the PLC while the link stays closed.
    EXPECT_EQ(ModbusCount(6, 49), 0);

    link.SetOpens(true);
    ASSERT_TRUE(WaitFor([&] { return ModbusCount(6, 49) == 1; }));
    EXPECT_EQ(link.Sim().state().modbus.reg(ModbusTables::HoldingRegisters, 49), 0x0102);
    ASSERT_TRUE(WaitForStates(3));
    // Three more cycles later the write is still counted once, so it is sent once and not
    // repeated.
    EXPECT_EQ(ModbusCount(6, 49), 1);
}

TEST_P(MonitorOnEachLink, StoppingOrTakingATurnReturnsWithTheLinkClosed) {
    // A PLC that takes one TCP client, replies that come late, so a stop finds a request under way.
    link.Sim().update([](PlcState& s) { s.oneTcpClient = true; });
    // Every reply is held back 20 ms, so a stop or turn often finds a request still under way.
    link.Sim().addFault(FaultKind::Delay, FaultTarget::any(), 0, 20);
    // Eight watched elements spread each cycle over several requests, giving the interruption more
    // points at which to land.
    for (int n = 0; n < 8; ++n) {
        CModAddr element = Element(16, static_cast<uint16_t>(100 + n), 4);
        monitor->AddWatch(element);
    }
    // Ten rounds end by stopping, then ten by taking a turn; the PLC's single TCP client must be
    // free after each.
    for (const bool turn : {false, true}) {
        for (int round = 0; round < 10; ++round) {
            SCOPED_TRACE(testing::Message() << (turn ? "turn " : "stop ") << round);
            if (!monitor->IsRunning()) {
                ASSERT_TRUE(Start());
            }
            const int requests = link.Sim().log().size();
            // The number of requests awaited cycles through 1 to 4 with the round, so the
            // interruption falls at different points of a cycle.
            ASSERT_TRUE(WaitFor([&] { return link.Sim().log().size() > requests + round % 4; }));
            if (turn) {
                // The turn is held while the other user asks; it ends at the end of the block and
                // monitoring stays on, so the next round does not start again.
                const LinkTurn paused = monitor->TakeTurn(LinkTurn::Monitor::Pause);
                EXPECT_TRUE(OwnLinkAnswers());
            } else {
                EXPECT_TRUE(monitor->StopMonitor());
                EXPECT_TRUE(OwnLinkAnswers());
            }
        }
    }
    // Across all twenty rounds no two requests overlapped at the PLC.
    EXPECT_EQ(link.Sim().collisions().total(), 0);
    EXPECT_EQ(link.Sim().maxOutstanding(), 1);
}

// The same tests run once for each of the three link kinds, named after the kind.
INSTANTIATE_TEST_SUITE_P(Links, MonitorOnEachLink, ::testing::Values(Kind::Tcp, Kind::Pty, Kind::Usb),
                         [](const auto& info) { return std::string(KindName(info.param)); });
