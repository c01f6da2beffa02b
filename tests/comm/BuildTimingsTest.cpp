// The link waits of each build: the receive wait every link computes from its timings, a late reply under the
// short Ethernet wait, and the pause of the reset-expansion-modules command. Mirdell has the older link values.
#include "comm/CCommBase.h"
#include "comm/CreateTransport.h"
#include "tests/comm/SimulatedPlcLink.h"
#include "tests/support/FakeClock.h"
#include "variant/VariantTraits.h"

#include <gtest/gtest.h>
#include <utility>

using namespace plcsim;
using Kind = SimulatedPlcLink::Kind;

// Each case builds a transport from the simulated link's settings and the build's timings. The
// wait grows linearly with the factor: current TCP gives 5000 ms at factor 1 and 10000 ms at
// factor 2, while the older builds give 500 ms per factor.
TEST(BuildTimings, ReceiveWaitOfEachLinkByBuildAndFactor) {
    // Serial and USB waits follow the settings' time-out in every build; a serial wait has a millisecond more.
    constexpr long long t = SimulatedPlcLink::kTimeOutMs;
    const VariantTraits current = VariantTraits::Current();
    const VariantTraits r201908 = VariantTraits::Revision201908();
    const VariantTraits r201906 = VariantTraits::Revision201906();
    const VariantTraits mirdell = VariantTraits::Mirdell();
    // The table holds references to the traits locals above, so they must outlive it; that is why
    // they are named locals rather than temporaries.
    const struct {
        const char* build;
        const VariantTraits& traits;
        Kind kind;
        int factor;
        long long waitMs;
    } cases[] = {
        {"current", current, Kind::Tcp, 1, 5000},      {"current", current, Kind::Tcp, 2, 10000},
        {"2019-08", r201908, Kind::Tcp, 1, 500},       {"2019-08", r201908, Kind::Tcp, 2, 1000},
        {"2019-06", r201906, Kind::Tcp, 1, 500},       {"2019-06", r201906, Kind::Tcp, 2, 1000},
        {"current", current, Kind::Pty, 1, t + 1},     {"2019-08", r201908, Kind::Pty, 2, 2 * t + 1},
        {"2019-06", r201906, Kind::Pty, 1, t + 1},     {"current", current, Kind::Usb, 2, 2 * t},
        {"2019-08", r201908, Kind::Usb, 1, t},         {"2019-06", r201906, Kind::Usb, 2, 2 * t},
        {"Mirdell", mirdell, Kind::Tcp, 1, 500},       {"Mirdell", mirdell, Kind::Tcp, 2, 1000},
        {"Mirdell", mirdell, Kind::Pty, 2, 2 * t + 1}, {"Mirdell", mirdell, Kind::Usb, 1, t},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.build << " " << KindName(c.kind) << " factor " << c.factor);
        SimulatedPlcLink link(c.kind);
        // The link kind in the settings alone decides which transport is made; the traits supply
        // only its timings.
        const std::unique_ptr<CCommBase> transport = CreateTransport(link.Settings(), CommTimings::Of(c.traits));
        ASSERT_NE(transport, nullptr);
        EXPECT_EQ(transport->ReceiveWaitMs(c.factor), c.waitMs);
    }
}

// A held reply outlasts the 500 ms factor-one Ethernet wait of these builds, so GetPlcInfo fails
// even though the PLC does reply later.
TEST(BuildTimings, AHeldReplyFailsAFactorOneCommandUnderTheShortEthernetWait) {
    for (const auto& [build, traits] :
         {std::pair{"2019-08", VariantTraits::Revision201908()}, std::pair{"Mirdell", VariantTraits::Mirdell()}}) {
        SCOPED_TRACE(build);
        SimulatedPlcLink link(Kind::Tcp);
        CQVCommTool tool(CommTimings::Of(traits));
        ASSERT_TRUE(tool.Connect(link.Settings()));
        PlcInfo info;
        // Command 1 is the request that GetPlcInfo sends.
        link.Sim().addFault(FaultKind::Hold, FaultTarget::command(1));
        EXPECT_FALSE(tool.GetPlcInfo(info));
        // The PLC does answer, only after the 500 ms wait; on a new connection the next request passes.
        link.Sim().releaseHeldReplies();
        tool.Disconnect();
        ASSERT_TRUE(tool.Connect(link.Settings()));
        EXPECT_TRUE(tool.GetPlcInfo(info));
    }
}

// Only the current build sleeps 1000 ms for reset-slave-modules. The FakeClock counts the sleeps
// without real waiting.
TEST(BuildTimings, ResetModulesPausesOnlyWhereTheBuildAsksIt) {
    const struct {
        const char* build;
        VariantTraits traits;
        uint64_t pauseMs;
    } cases[] = {{"current", VariantTraits::Current(), 1000},
                 {"2019-08", VariantTraits::Revision201908(), 0},
                 {"2019-06", VariantTraits::Revision201906(), 0},
                 {"Mirdell", VariantTraits::Mirdell(), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.build);
        FakeClock clock;
        SimulatedPlcLink link(Kind::Tcp);
        CQVCommTool tool(CommTimings::Of(c.traits));
        ASSERT_TRUE(tool.Connect(link.Settings()));
        // Taking the count after Connect leaves any sleeps during connecting out of the
        // difference.
        const uint64_t before = clock.Slept();
        EXPECT_TRUE(tool.ResetSlaveModules());
        EXPECT_EQ(clock.Slept() - before, c.pauseMs);
        // The reset reaches the PLC in every build, pause or not, and each fresh link counts
        // exactly one.
        EXPECT_EQ(link.Sim().state().slaveResets, 1);
        tool.Disconnect();
    }
}
