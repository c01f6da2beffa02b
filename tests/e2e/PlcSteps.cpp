#include "tests/e2e/PlcSteps.h"

#include "platform/PromptPort.h"
#include "platform/PromptResponder.h"
#include "project/CProjectManager.h"
#include "shell/BuildCommands.h"
#include "shell/CMainFrame.h"
#include "shell/DownloadFiles.h"
#include "tests/e2e/RoadApp.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScriptedPrompts.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <gtest/gtest.h>

namespace PlcSteps {

namespace {
constexpr int kLoaderStart = 1247;
constexpr int kBuildEnded = 660;
// The cross compiler and the archiver run within these; a guard against a hang, not a timing check.
constexpr std::chrono::minutes kBuildLimit{4};
constexpr std::chrono::minutes kTransferLimit{2};
} // namespace

plcsim::PlcState StoppedPlc(uint16_t deviceId) {
    plcsim::PlcState state = plcsim::PlcState::stopped();
    state.deviceId = deviceId;
    return state;
}

QStringList Build(RoadApp& app) {
    const qsizetype before = app.OutputLines().size();
    CProjectManager& document = app.Frame().GetDocument();
    EXPECT_TRUE(app.ClickMenuCommand(BuildCommands::kCompile)) << "no enabled compile entry";
    // Every build ends its output with the end line, failed or not; the lines come over from the compile thread.
    const QString endLine = PromptPort::LoadString(kBuildEnded);
    EXPECT_TRUE(ProcessEventsUntil(
        [&] { return !document.IsBuildRunning() && app.OutputLines().mid(before).contains(endLine); }, kBuildLimit))
        << "the build never ended";
    return app.OutputLines().mid(before);
}

QStringList RunBuild(RoadApp& app, unsigned commandId) {
    const qsizetype before = app.OutputLines().size();
    CProjectManager& document = app.Frame().GetDocument();
    EXPECT_TRUE(app.ClickMenuCommand(commandId)) << "no enabled entry for command " << commandId;
    const QString endLine = PromptPort::LoadString(kBuildEnded);
    EXPECT_TRUE(ProcessEventsUntil(
        [&] { return !document.IsBuildRunning() && app.OutputLines().mid(before).contains(endLine); }, kBuildLimit))
        << "the build never ended";
    return app.OutputLines().mid(before);
}

QString PackagePath(RoadApp& app) {
    return DownloadFiles::Of(app.Frame().GetDocument()).packagePath;
}

void Download(RoadApp& app, ScriptedPrompts& prompts, bool startPlc, int expectedMessages) {
    bool loaderShown = false;
    prompts.DriveDialog([&](QDialog& loader) {
        loaderShown = true;
        auto* start = loader.findChild<QPushButton*>(QStringLiteral("c%1").arg(kLoaderStart));
        ASSERT_NE(start, nullptr);
        RoadApp::Screenshot(loader, QStringLiteral("loader"));
        QTest::mouseClick(start, Qt::LeftButton);
        EXPECT_TRUE(ProcessEventsUntil([&] { return !loader.isVisible() || start->isEnabled(); }, kTransferLimit))
            << "the download never ended";
    });
    for (int i = 0; i < expectedMessages; ++i)
        prompts.AnswerMessageBox(IDOK);
    prompts.AnswerMessageBox(startPlc ? IDYES : IDNO);
    ASSERT_TRUE(app.ClickMenuCommand(BuildCommands::kDownload)) << "no enabled download entry";
    EXPECT_TRUE(loaderShown) << "no loader dialog";
}

} // namespace PlcSteps
