/*
 * Tests the frame's online commands: the link-state status pane, PLC text in the output list, the
 * updater message, and the operand display and software options commands. With a simulated PLC on
 * a link, it also tests monitoring, PLC information, run, download, project close and upload.
 * OnlineCommandsTest reads the status pane and output list through the frame. FrameOnlineTest
 * saves a project and only then builds a SimulatedPlcLink, and keeps a GuiThreadLinkCheck for the
 * test's whole life. Its TearDown stops monitoring while the frame exists, then tears the fixture
 * down, and releases the link last.
 */
#include "shell/OnlineCommands.h"
#include "codegen/CBuildRedir.h"
#include "codegen/ProjectArchive.h"
#include "comm/CPlcMonitor.h"
#include "shell/BuildCommands.h"
#include "shell/CMainStatusBar.h"
#include "shell/COutputList.h"
#include "shell/DownloadFiles.h"
#include "shell/PlcInformation.h"
#include "shell/SettingsCommands.h"
#include "tests/comm/GuiThreadLinkCheck.h"
#include "tests/comm/SimulatedPlcLink.h"
#include "tests/shell/frame/FrameCommandsFixture.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include "tests/support/TestPaths.h"

namespace {

using Kind = SimulatedPlcLink::Kind;
using plcsim::FaultKind;
using plcsim::FaultTarget;

class OnlineCommandsTest : public FrameCommandsTest {
protected:
    OnlineCommands& Online() const { return frame->GetOnlineCommands(); }
    // A dynamic_cast to a reference throws std::bad_cast if the document's monitor is not a
    // CPlcMonitor.
    CPlcMonitor& Monitor() const { return dynamic_cast<CPlcMonitor&>(*Document().GetMonitor()); }
    QString PaneText() const { return frame->GetStatusBar()->GetPaneText(CMainStatusBar::kLinkStatePane); }
    COLORREF PaneColour() const {
        return frame->GetStatusBar()->GetPaneBackgroundColor(CMainStatusBar::kLinkStatePane);
    }
    QStringList OutputLines() const {
        QStringList lines;
        const COutputList& list = frame->OutputBar()->GetOutputList();
        for (int i = 0; i < list.count(); ++i)
            lines << list.item(i)->text();
        return lines;
    }
};

TEST_F(OnlineCommandsTest, PaneOneShowsTheMonitorState) {
    // Each state code with the pane text and colour it must produce: codes 1 to 3 share one
    // colour, and code 0 has another.
    const struct {
        int state;
        const char* text;
        COLORREF colour;
    } cases[] = {{1, "运行", 0x00FF00}, {2, "停止", 0x00FF00}, {3, "错误", 0x00FF00}, {0, "离线", 0xD8E9EC}};
    for (const auto& c : cases) {
        Online().MonitorState(c.state);
        EXPECT_EQ(PaneText(), QString::fromUtf8(c.text)) << c.state;
        EXPECT_EQ(PaneColour(), c.colour) << c.state;
    }
    // A code outside those listed shows the same text as code 0.
    Online().MonitorState(4);
    EXPECT_EQ(PaneText(), QStringLiteral("离线"));
}

TEST_F(OnlineCommandsTest, PlcTextContinuesTheLastLineUntilALineFeed) {
    // The first PLC text does not extend the frame's own line. "abc" opens a new row after "build
    // ended", "de\nf" completes that row as "abcde" and opens "f", and the empty text of length 0
    // changes nothing.
    frame->OutputBar()->AddLine(QStringLiteral("build ended"));
    Online().PlcText(QStringLiteral("abc"), 3);
    Online().PlcText(QStringLiteral("de\nf"), 4);
    Online().PlcText(QString(), 0);
    EXPECT_EQ(OutputLines(),
              (QStringList{QStringLiteral("build ended"), QStringLiteral("abcde"), QStringLiteral("f")}));
}

TEST_F(OnlineCommandsTest, TheUpdaterFailureIsToldOnlyAfterCheckForUpdates) {
    // A failed updater run shows nothing until a check for updates has been asked for. After that,
    // the queued IDOK answers the box OnRunUpdater shows, whose text is Text(850).
    frame->OnRunUpdater();
    EXPECT_TRUE(MessageTexts().isEmpty());
    ASSERT_TRUE(frame->Router().Execute(SettingsCommands::kCheckUpdate));
    prompts.AnswerMessageBox(IDOK);
    frame->OnRunUpdater();
    EXPECT_EQ(MessageTexts(), QStringList{Text(850)});
}

TEST_F(OnlineCommandsTest, OperandDisplayOffersTheOtherModesOnlyWithALadderWindow) {
    // With a saved project but no ladder view active, none of the three modes is offered.
    SavedProject();
    const unsigned modes[] = {SettingsCommands::kShowSymbols, SettingsCommands::kShowAddresses,
                              SettingsCommands::kShowBoth};
    for (const unsigned id : modes)
        EXPECT_FALSE(Enabled(id)) << id;
    // Marks the frame's ladder view as active without opening any window.
    frame->ladderActive = true;
    ASSERT_TRUE(frame->Router().Execute(SettingsCommands::kShowAddresses));
    // kShowAddresses sets displayMode 1 without marking the document modified, and from then on
    // only its own command is greyed.
    EXPECT_EQ(Document().GetSoftwareConfig().EditorOption().displayMode, 1);
    EXPECT_FALSE(Document().IsModified());
    EXPECT_EQ((std::vector<bool>{Enabled(modes[0]), Enabled(modes[1]), Enabled(modes[2])}),
              (std::vector<bool>{true, false, true}));
}

// The colours are drawn, not laid out: whatever window is active, the ladder windows in sight draw them again.
TEST_F(OnlineCommandsTest, SoftwareOptionsRunTheSheetThenRedrawTheLadderWindowsInSight) {
    // Runs once without and once with an active ladder view. Each time the sheet opens with
    // caption Text(130) and is rejected, and the frame is invalidated exactly once.
    for (const bool ladderActive : {false, true}) {
        frame->ladderActive = ladderActive;
        const int invalidationsBefore = frame->invalidations;
        QString caption;
        prompts.DriveDialog([&caption](QDialog& sheet) {
            caption = sheet.windowTitle();
            sheet.reject();
        });
        EXPECT_TRUE(Enabled(SettingsCommands::kSoftwareOptions));
        ASSERT_TRUE(frame->Router().Execute(SettingsCommands::kSoftwareOptions));
        EXPECT_EQ(caption, Text(130));
        EXPECT_EQ(frame->invalidations - invalidationsBefore, 1);
    }
}

// The frame's online commands against the simulated PLC on one link.
class FrameOnlineTest : public OnlineCommandsTest, public ::testing::WithParamInterface<Kind> {
protected:
    void SetUp() override {
        OnlineCommandsTest::SetUp();
        // The project is saved before the link is built. The simulated PLC runs with main version
        // 120 and two modules given as type and version pairs, which PlcInformation lists.
        SavedProject();
        plcsim::PlcState state = plcsim::PlcState::running();
        state.mainVersion = 120;
        state.modules = {{2011, 3}, {2020, 17}};
        link = std::make_unique<SimulatedPlcLink>(GetParam(), state);
    }
    // Monitoring is stopped while the frame still exists, and the link is released only after the
    // fixture's teardown, so the link outlives the frame.
    void TearDown() override {
        if (frame)
            Online().OnStopMonitor();
        OnlineCommandsTest::TearDown();
        link.reset();
    }
    void StartMonitoring() {
        // The command returns before the refresh timer necessarily runs, so the wait polls for it.
        ASSERT_TRUE(frame->Router().Execute(OnlineCommands::kStartMonitor));
        ASSERT_TRUE(WaitFor([&] { return Online().IsRefreshTimerActive(); }));
    }
    // Runs 33143 and returns the text of the box it shows.
    QString PlcInformationText() {
        // The IDOK answer is queued for the box the command shows. If no new box appears, the text
        // returned is empty.
        const int shown = prompts.Shown().size();
        prompts.AnswerMessageBox(IDOK);
        EXPECT_TRUE(frame->Router().Execute(PlcInformation::kCommand));
        return prompts.Shown().size() > shown ? prompts.Shown().last().text : QString();
    }

    std::unique_ptr<SimulatedPlcLink> link;
    GuiThreadLinkCheck noLinkCallOnGui;
};

TEST_P(FrameOnlineTest, PlcInformationListsTheMainVersionAndEachModule) {
    // Modules are numbered from 1 in the order set in SetUp, and every line, the last included,
    // ends in a line feed.
    EXPECT_EQ(PlcInformationText(),
              QStringLiteral("主版本号:120\n模块1:类型:2011,版本号:3\n模块2:类型:2020,版本号:17\n"));
}

// Runs each FrameOnlineTest once per link kind, and each test's name ends in the kind's name.
INSTANTIATE_TEST_SUITE_P(Links, FrameOnlineTest, ::testing::Values(Kind::Tcp, Kind::Pty, Kind::Usb),
                         [](const auto& info) { return std::string(KindName(info.param)); });

// A separate suite so that its tests are instantiated for TCP alone, at the end of the file.
class FrameOnlineOnTcpTest : public FrameOnlineTest {};

TEST_P(FrameOnlineOnTcpTest, MonitoringShowsTheRunStateAndRefreshesTheViews) {
    StartMonitoring();
    ASSERT_TRUE(WaitFor([&] { return PaneText() == QStringLiteral("运行"); }));
    EXPECT_EQ(PaneColour(), 0x00FF00u);
    EXPECT_FALSE(Enabled(OnlineCommands::kStartMonitor));
    EXPECT_TRUE(Enabled(OnlineCommands::kStopMonitor));
    // More than two new invalidations show that the refresh timer keeps firing, not just once.
    const int invalidations = frame->invalidations;
    ASSERT_TRUE(WaitFor([&] { return frame->invalidations > invalidations + 2; }));

    // Stopping takes effect when Execute returns: the pane, the timer and the commands are checked
    // with no wait.
    ASSERT_TRUE(frame->Router().Execute(OnlineCommands::kStopMonitor));
    EXPECT_EQ(PaneText(), QStringLiteral("离线"));
    EXPECT_EQ(PaneColour(), 0xD8E9EC);
    EXPECT_FALSE(Online().IsRefreshTimerActive());
    EXPECT_TRUE(Enabled(OnlineCommands::kStartMonitor));
}

TEST_P(FrameOnlineOnTcpTest, RunWhileMonitoringKeepsMonitoringAndOneRequestAtATime) {
    // The PLC starts with runState 1, which the pane shows with the same text as MonitorState(2).
    // kRunPlc sets runState to 0 while monitoring goes on. A maxOutstanding of at most 1 means no
    // two requests were ever in flight together.
    link->Sim().update([](plcsim::PlcState& state) { state.runState = 1; });
    StartMonitoring();
    ASSERT_TRUE(WaitFor([&] { return PaneText() == QStringLiteral("停止"); }));
    ASSERT_TRUE(frame->Router().Execute(OnlineCommands::kRunPlc));
    ASSERT_TRUE(WaitFor([&] { return PaneText() == QStringLiteral("运行"); }));
    EXPECT_EQ(link->Sim().state().runState, 0);
    EXPECT_TRUE(Monitor().IsRunning());
    EXPECT_TRUE(Online().IsRefreshTimerActive());
    EXPECT_LE(link->Sim().maxOutstanding(), 1);
}

TEST_P(FrameOnlineOnTcpTest, ALinkThatDoesNotOpenIsToldAndTriedAgain) {
    // A link that fails to open yields Text(846) followed by Text(772) as the box's text. Once the
    // link opens, the next request succeeds with nothing restarted.
    link->SetOpens(false);
    EXPECT_EQ(PlcInformationText(), Text(846) + Text(772));
    link->SetOpens(true);
    EXPECT_TRUE(PlcInformationText().startsWith(QStringLiteral("主版本号:120\n")));
}

TEST_P(FrameOnlineOnTcpTest, SlowRepliesNeverHoldTheGuiThread) {
    // The package is newer than the project, so the download goes to the loader around the monitor.
    WritePackage(QFileInfo(Files().projectFilePath).lastModified().addSecs(5));
    // A delay fault on any request target slows every reply while monitoring runs.
    link->Sim().addFault(FaultKind::Delay, FaultTarget::any(), 0, 1000);

    StartMonitoring();
    ASSERT_TRUE(frame->Router().Execute(OnlineCommands::kRunPlc));
    ASSERT_TRUE(WaitFor([&] { return Monitor().IsRunning() && Enabled(OnlineCommands::kStopMonitor); }));

    // The loader's stop of the monitor waits for the one request under way, no longer.
    prompts.AnswerDialog(IDCANCEL);
    ASSERT_TRUE(frame->Router().Execute(BuildCommands::kDownload));
    EXPECT_FALSE(Monitor().IsRunning());
    ASSERT_TRUE(WaitFor([&] { return !frame->GetBuildCommands().IsDownloadPending(); }));
    ASSERT_TRUE(WaitFor([&] { return Online().IsRefreshTimerActive(); }));

    EXPECT_TRUE(PlcInformationText().startsWith(QStringLiteral("主版本号:120\n")));
    EXPECT_FALSE(Monitor().IsRunning());
}

// Closing the project stops the monitor first, whether the project then closes or the user keeps it; its
// commands are greyed without a project, so it could not be stopped afterwards.
TEST_P(FrameOnlineOnTcpTest, ClosingTheProjectStopsMonitoringFirst) {
    // A modified project whose save question is cancelled stays open; an unmodified one closes
    // without a question. The monitor must be stopped in both cases.
    const struct {
        bool modified;
        int answer; // to the save question
        bool closed;
    } cases[] = {{true, IDCANCEL, false}, {false, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modified);
        StartMonitoring();
        ASSERT_TRUE(WaitFor([&] { return PaneText() == QStringLiteral("运行"); }));
        Document().SetModified(c.modified);
        if (c.modified)
            prompts.AnswerMessageBox(c.answer);
        ASSERT_TRUE(frame->Router().Execute(ProjectCommands::kCloseProject));

        EXPECT_EQ(frame->IsProjectLoaded(), !c.closed);
        EXPECT_FALSE(Monitor().IsRunning());
        EXPECT_FALSE(Online().IsRefreshTimerActive());
        EXPECT_EQ(PaneText(), QStringLiteral("离线"));
        // The start monitor command stays offered only while a project is still loaded.
        EXPECT_EQ(Enabled(OnlineCommands::kStartMonitor), !c.closed);
    }
}

// The upload stops the monitor for its dialog and starts it again; the uploaded project then opens, which
// closes the project before it and so stops the monitor.
TEST_P(FrameOnlineOnTcpTest, AnUploadThatOpensItsProjectLeavesMonitoringStopped) {
    const QString password = QStringLiteral("592613");
    // The upload unpacks with the program folder's archiver, and opening reads the folder's catalog.
    ASSERT_TRUE(QFile::link(TestPaths::BuiltProgram(u"/z"), QDir(folder.Path()).filePath("z")));
    // The link made in SetUp is released first and replaced by one built with Folder::Current.
    link.reset();
    link =
        std::make_unique<SimulatedPlcLink>(GetParam(), plcsim::PlcState::running(), SimulatedPlcLink::Folder::Current);
    // Packs the saved project into an archive that the simulated PLC hands back on upload, with
    // uploads allowed under the given password.
    QByteArray archive;
    PackageSlot slot;
    CBuildRedir runner;
    ASSERT_TRUE(ProjectArchive(runner).Append(Document().GetPath(), archive, slot));
    link->Sim().update([&](plcsim::PlcState& state) {
        state.archive = archive;
        state.uploadAllowed = true;
        state.uploadPassword = password.toLatin1();
    });
    StartMonitoring();
    ASSERT_TRUE(WaitFor([&] { return PaneText() == QStringLiteral("运行"); }));

    // The answers are queued in the order the upload asks for them: the target file; the loader
    // dialog, whose button is clicked and which must then hide; the password prompt; and IDYES for
    // the last message box.
    const QString target = Work(QStringLiteral("back.szp"));
    prompts.AnswerFileDialog(target);
    prompts.DriveDialog([](QDialog& loader) {
        EXPECT_TRUE(loader.isVisible());
        QTest::mouseClick(loader.findChild<QPushButton*>(QStringLiteral("c1247")), Qt::LeftButton);
        EXPECT_TRUE(ProcessEventsUntil([&] { return !loader.isVisible(); }));
    });
    prompts.DriveDialog([&password](QDialog& prompt) {
        QTest::keyClicks(prompt.findChild<QLineEdit*>(QStringLiteral("c1292")), password);
        QTest::mouseClick(prompt.findChild<QPushButton*>(QStringLiteral("c1")), Qt::LeftButton);
    });
    prompts.AnswerMessageBox(IDYES);
    ASSERT_TRUE(frame->Router().Execute(BuildCommands::kUpload));

    // The uploaded project is now the document at target. The monitor stays stopped even after
    // pending events run, and start monitor is offered again.
    EXPECT_EQ(Document().GetPath(), target);
    EXPECT_TRUE(frame->IsProjectLoaded());
    EXPECT_FALSE(Monitor().IsRunning());
    QApplication::processEvents();
    EXPECT_FALSE(Monitor().IsRunning());
    EXPECT_FALSE(Online().IsRefreshTimerActive());
    EXPECT_TRUE(Enabled(OnlineCommands::kStartMonitor));
}

// The tests of FrameOnlineOnTcpTest run with the TCP link only.
INSTANTIATE_TEST_SUITE_P(Tcp, FrameOnlineOnTcpTest, ::testing::Values(Kind::Tcp),
                         [](const auto& info) { return std::string(KindName(info.param)); });

} // namespace
