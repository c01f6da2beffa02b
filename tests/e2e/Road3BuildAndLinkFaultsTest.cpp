// Road 3, the faults of building and of the link: a cross compiler gone from the program folder, a PLC that
// refuses a block of the download, and a link that hangs up while monitoring.
#include "platform/PromptPort.h"
#include "shell/BuildCommands.h"
#include "shell/OnlineCommands.h"
#include "tests/e2e/Road3Fixture.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/support/EventLoop.h"
#include "tests/support/UserInput.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <gtest/gtest.h>

namespace {

using plcsim::FaultKind;
using plcsim::FaultTarget;

constexpr int kBuildFailed = 659;
constexpr int kOffline = 586;
constexpr int kDownloadBlock = 0x11;
constexpr int kLoaderStart = 1247;

// The project's bytes are saved after the compiler is removed, so the later comparison shows only
// what the failed build changed.
TEST_F(Road3LinkTest, CrossCompilerMissing) {
    QByteArray saved;
    road.Step("take the compiler away", [&] {
        // QFile::remove returns false when there is no such file, so this assertion also checks
        // that the compiler was there to begin with.
        ASSERT_TRUE(QFile::remove(folder.File(QStringLiteral("winarm/bin/arm-none-eabi-gcc"))));
        saved = ReadFileBytes(project);
    });
    road.Step("build", [&] {
        // The count of prompts taken before the build lets MessagesFrom list only later ones; an
        // empty list means the failure showed no message box, only output lines.
        const qsizetype shown = prompts.Shown().size();
        const QStringList lines = PlcSteps::Build(app);
        const QString text = lines.join(u'\n');
        // Toolchain lines reach the output lower-cased.
        EXPECT_TRUE(text.contains(QStringLiteral("winarm/bin/arm-none-eabi-gcc"))) << text.toStdString();
        EXPECT_TRUE(lines.contains(PromptPort::LoadString(kBuildFailed))) << text.toStdString();
        EXPECT_TRUE(MessagesFrom(shown).isEmpty());
    });
    road.Step("no package, the project untouched", [&] {
        EXPECT_FALSE(QFileInfo::exists(PlcSteps::PackagePath(app)));
        // The saved file and the document's modified flag both stay as they were after the failed
        // build.
        EXPECT_EQ(ReadFileBytes(project), saved);
        EXPECT_FALSE(app.Frame().GetDocument().IsModified());
    });
}

TEST_F(Road3LinkTest, RefusedDownloadBlockThenASecondDownload) {
    road.Step("build", [&] { PlcSteps::Build(app); });
    road.Step("the PLC refuses block 3", [&] {
        // The fault is aimed at the download-block command; as the step's name says, it makes the
        // PLC refuse block 3.
        link.Sim().addFault(FaultKind::RefuseBlock, FaultTarget::command(kDownloadBlock), 1, 3);
        const qsizetype shown = prompts.Shown().size();
        // Two OK answers are queued, one for each of the two messages the refusal shows; their
        // texts are checked below in this order.
        prompts.AnswerMessageBox(IDOK);
        prompts.AnswerMessageBox(IDOK);
        bool loaderShown = false;
        // Runs when the loader dialog opens. It presses start and waits until the loader has
        // closed or start is enabled again, which is the point where the download has ended.
        prompts.DriveDialog([&](QDialog& loader) {
            loaderShown = true;
            auto* start = loader.findChild<QPushButton*>(QStringLiteral("c%1").arg(kLoaderStart));
            ASSERT_NE(start, nullptr);
            UserInput::Click(UserInput::ScreenPoint(*start));
            // Either way the wait ends, so the Escape below is always sent.
            EXPECT_TRUE(ProcessEventsUntil([&] { return !loader.isVisible() || start->isEnabled(); }));
            // The loader stays open after a failure; the user closes it.
            UserInput::Key(Qt::Key_Escape);
        });
        ASSERT_TRUE(app.ClickMenuCommand(BuildCommands::kDownload));
        // True only if the dialog callback ran while the menu command was handled.
        EXPECT_TRUE(loaderShown);
        EXPECT_EQ(MessagesFrom(shown), (QStringList{QStringLiteral("烧写用户代码失败！"),
                                                    QStringLiteral("用户程序或配置信息未能写入PLC，下载失败！")}));
        // After the refusal, the simulator has recorded no program image section.
        EXPECT_EQ(link.Sim().state().section(PlcSteps::kImageSectionType), nullptr);
    });
    road.Step("a second download completes", [&] {
        PlcSteps::Download(app, prompts, false);
        EXPECT_NE(link.Sim().state().section(PlcSteps::kImageSectionType), nullptr);
    });
}

TEST_F(Road3LinkTest, LinkDroppedWhileMonitoring) {
    road.Step("start monitoring", [&] {
        ASSERT_TRUE(app.ClickMenuCommand(OnlineCommands::kStartMonitor));
        // Monitoring counts as reached only once the monitor runs and the status pane shows
        // something other than the offline text.
        ASSERT_TRUE(ProcessEventsUntil([&] { return Monitoring() && LinkPane() != PromptPort::LoadString(kOffline); }))
            << "the monitor never reported the PLC";
    });
    road.Step("the link hangs up", [&] {
        // New connections are refused and the next frame of any kind is dropped, so the monitor
        // can neither keep its link nor get it back.
        link.Sim().setRefuseConnections(true);
        link.Sim().addFault(FaultKind::Drop, FaultTarget::any(), 0);
        // The monitor gets up to two minutes to give up on its own.
        ASSERT_TRUE(ProcessEventsUntil([&] { return !Monitoring(); }, std::chrono::minutes(2)))
            << "the monitor kept running";
        ASSERT_TRUE(ProcessEventsUntil([&] { return LinkPane() == PromptPort::LoadString(kOffline); }));
        // Asking the router about the start-monitor command shows that the user can start
        // monitoring again.
        EXPECT_TRUE(app.Frame().Router().Update(OnlineCommands::kStartMonitor).IsEnabled());
    });
    road.Step("monitoring again once the PLC answers", [&] {
        // The faults are cleared before connections are allowed again, so the fresh start meets a
        // working link.
        link.Sim().clearFaults();
        link.Sim().setRefuseConnections(false);
        ASSERT_TRUE(app.ClickMenuCommand(OnlineCommands::kStartMonitor));
        EXPECT_TRUE(ProcessEventsUntil([&] { return Monitoring() && LinkPane() != PromptPort::LoadString(kOffline); }));
        ASSERT_TRUE(app.ClickMenuCommand(OnlineCommands::kStopMonitor));
    });
}

} // namespace
