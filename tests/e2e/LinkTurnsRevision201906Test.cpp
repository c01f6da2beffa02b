// Revision 2019-06 starts monitoring again after a build: its compile thread queues the start command once the
// build has ended. A download that needs a build opens the loader as that build ends, so the start comes while
// the loader dialog is open. It waits for the loader's turn on the link: the monitor sends nothing while the
// dialog is open and starts when it has closed.
#include "project/CProjectManager.h"
#include "shell/BuildCommands.h"
#include "shell/CMainFrame.h"
#include "tests/e2e/LinkTurnsFixture.h"
#include "tests/support/EventLoop.h"

#include <QDialog>
#include <chrono>

namespace {

using Kind = SimulatedPlcLink::Kind;

class LinkTurns201906Test : public LinkTurnsFixture {};

TEST_P(LinkTurns201906Test, TheBuildsStartWaitsUntilTheLoaderOfADownloadThatNeededTheBuildHasClosed) {
    ASSERT_TRUE(StartMonitoring());
    const CProjectManager& document = Frame().GetDocument();
    int requestsWhileOpen = -1;
    bool startAskedWhileOpen = false;
    prompts.DriveDialog([&](QDialog& loader) {
        const int atOpen = Sim().log().size();
        // The build's own start command comes after its last line, with the dialog open.
        startAskedWhileOpen = ProcessEventsUntil([&] { return !document.IsBuildRunning() && !Enabled(kStartMonitor); },
                                                 std::chrono::minutes(4));
        EXPECT_FALSE(Monitor().IsRunning());
        // A monitor started under the dialog would ask the PLC at once.
        EXPECT_FALSE(ProcessEventsUntil([&] { return Sim().log().size() > atOpen; }, std::chrono::milliseconds(500)));
        requestsWhileOpen = Sim().log().size() - atOpen;
        loader.reject();
    });
    // No package yet: the download saves and builds first.
    ASSERT_TRUE(app.ClickMenuCommand(BuildCommands::kDownload));
    ASSERT_TRUE(ProcessEventsUntil([&] { return prompts.Unanswered() == 0; }, std::chrono::minutes(4)))
        << "the loader never opened";
    EXPECT_TRUE(startAskedWhileOpen);
    EXPECT_EQ(requestsWhileOpen, 0);
    // Then monitoring starts, as this build does after every build.
    EXPECT_TRUE(ProcessEventsUntil([&] { return Monitor().IsRunning(); }));
    EXPECT_EQ(Sim().collisions().total(), 0);
}

INSTANTIATE_TEST_SUITE_P(Tcp, LinkTurns201906Test, ::testing::Values(Kind::Tcp),
                         [](const auto& info) { return std::string(KindName(info.param)); });

} // namespace
