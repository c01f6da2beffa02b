// The download of an up-to-date package while monitoring, as a revision build runs it: the current build stops
// monitoring around the loader and starts it again; revision 2019-06 only suspends the monitor's polling.
// Built once per build, TESSARO_REVISION naming it (0 for the current build).
#include "comm/CPlcMonitor.h"
#include "shell/BuildCommands.h"
#include "shell/OnlineCommands.h"
#include "tests/comm/SimulatedPlcLink.h"
#include "tests/shell/frame/FrameCommandsFixture.h"

namespace {

#if TESSARO_REVISION == 201906
constexpr bool kMonitorKeepsRunning = true;
#else
constexpr bool kMonitorKeepsRunning = false;
#endif

class RevisionDownloadTest : public FrameCommandsTest {
protected:
    void SetUp() override {
        FrameCommandsTest::SetUp();
        SavedProject();
        link = std::make_unique<SimulatedPlcLink>(SimulatedPlcLink::Kind::Tcp, plcsim::PlcState::running());
    }
    void TearDown() override {
        if (frame)
            frame->GetOnlineCommands().OnStopMonitor();
        FrameCommandsTest::TearDown();
        link.reset();
    }
    CPlcMonitor& Monitor() const { return dynamic_cast<CPlcMonitor&>(*Document().GetMonitor()); }

    std::unique_ptr<SimulatedPlcLink> link;
};

TEST_F(RevisionDownloadTest, AnUpToDatePackageWhileMonitoring) {
    WritePackage(ProjectFileTime().addSecs(5));
    ASSERT_TRUE(frame->Router().Execute(OnlineCommands::kStartMonitor));
    ASSERT_TRUE(WaitFor([&] { return frame->GetOnlineCommands().IsRefreshTimerActive(); }));

    bool runningWhileOpen = false;
    prompts.DriveDialog([&](QDialog& loader) {
        runningWhileOpen = Monitor().IsRunning();
        loader.reject();
    });
    ASSERT_TRUE(frame->Router().Execute(BuildCommands::kDownload));
    EXPECT_EQ(Monitor().IsRunning(), kMonitorKeepsRunning);
    ASSERT_TRUE(WaitFor([&] { return !frame->GetBuildCommands().IsDownloadPending(); }));

    EXPECT_EQ(runningWhileOpen, kMonitorKeepsRunning);
    // Afterwards monitoring goes on, in both builds.
    EXPECT_TRUE(WaitFor([&] { return Monitor().IsRunning() && frame->GetOnlineCommands().IsRefreshTimerActive(); }));
}

} // namespace
