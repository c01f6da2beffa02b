// The link values of the transfer utility: the short Ethernet reply wait and no pause before the reply of the
// reset-expansion-modules command.
#include "comm/CCommBase.h"
#include "comm/CQVCommTool.h"
#include "comm/CreateTransport.h"
#include "tests/comm/SimulatedPlcLink.h"
#include "tests/support/FakeClock.h"

#include <gtest/gtest.h>

using namespace plcsim;
using Kind = SimulatedPlcLink::Kind;

// With default timings the wait is 500 ms per factor unit: 1 gives 500, 2 gives 1000, 3 gives
// 1500.
TEST(MirdellTimings, EthernetReceiveWaitIsHalfASecondPerFactorUnit) {
    const struct {
        int factor;
        long long waitMs;
    } cases[] = {{1, 500}, {2, 1000}, {3, 1500}};
    SimulatedPlcLink link(Kind::Tcp);
    // The transport is chosen from the TCP link's settings; a null result stops the test before
    // the cases run.
    const std::unique_ptr<CCommBase> transport = CreateTransport(link.Settings(), CommTimings{});
    ASSERT_NE(transport, nullptr);
    for (const auto& c : cases)
        EXPECT_EQ(transport->ReceiveWaitMs(c.factor), c.waitMs) << "factor " << c.factor;
}

TEST(MirdellTimings, ReplyHeldBackByThePlcFailsTheCommand) {
    SimulatedPlcLink link(Kind::Tcp);
    CQVCommTool tool{CommTimings{}};
    ASSERT_TRUE(tool.Connect(link.Settings()));
    PlcInfo info;
    // The Hold fault keeps back the reply to command 1, so GetPlcInfo must fail; the held replies
    // are released before disconnecting.
    link.Sim().addFault(FaultKind::Hold, FaultTarget::command(1));
    EXPECT_FALSE(tool.GetPlcInfo(info));
    link.Sim().releaseHeldReplies();
    tool.Disconnect();
}

TEST(MirdellTimings, ResetOfTheExpansionModulesReadsItsReplyWithoutAPause) {
    FakeClock clock;
    SimulatedPlcLink link(Kind::Tcp);
    CQVCommTool tool{CommTimings{}};
    ASSERT_TRUE(tool.Connect(link.Settings()));
    // FakeClock records every sleep, so an unchanged total means no pause, and slaveResets of 1
    // shows the command did reach the PLC.
    const uint64_t before = clock.Slept();
    EXPECT_TRUE(tool.ResetSlaveModules());
    EXPECT_EQ(clock.Slept(), before);
    EXPECT_EQ(link.Sim().state().slaveResets, 1);
    tool.Disconnect();
}
