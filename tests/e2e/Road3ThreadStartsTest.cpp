// Road 3 where no thread can be started (a per-user thread limit, no memory for a stack): the build fails with its
// message; the download, the upload, monitoring, running the PLC, the PLC information and the PLC data tools say
// that the program could not start the work. The program goes on, nothing waits for a thread that never ran, and
// everything is left as it was: each works once threads start again.
#include "platform/PromptPort.h"
#include "shell/BuildCommands.h"
#include "shell/OnlineCommands.h"
#include "shell/PlcDataCommands.h"
#include "shell/PlcInformation.h"
#include "tests/e2e/Road3Fixture.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FailingThreadStarts.h"
#include "tests/support/UserInput.h"

#include <QDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <array>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Resource ids of output lines and message texts, loaded with PromptPort::LoadString.
constexpr int kBuildStarted = 658;
constexpr int kBuildFailed = 659;
constexpr int kTaskLimitTooLow = 972;
constexpr int kBuildEnded = 660;
constexpr int kWorkNotStarted = 978;
constexpr int kProductName = 59394;
constexpr int kOffline = 586;
constexpr int kLoaderStart = 1247;
// The runState value the simulator reports while the PLC is stopped, as these tests compare it.
constexpr int kPlcStopped = 1;
constexpr int kD0 = 0;
// The value put into D0 in the simulator before the data tools run; it staying put shows that no
// tool wrote to the PLC.
constexpr uint16_t kD0Value = 1234;
// The range edits of the read and clear tools in M, S, 16-bit C, 32-bit C, D order, and the ranges D0 to D1 (a
// range ending where it starts is left out).
const std::array<int, 10> kReadEdits{1325, 1326, 1327, 1328, 1329, 1330, 1331, 1332, 1333, 1334};
const std::array<int, 10> kClearEdits{1318, 1323, 1319, 1324, 1321, 1335, 1320, 1336, 1337, 1338};
const QStringList kD0ToD1{"0", "0", "0", "0", "0", "0", "200", "200", "0", "1"};

// A predicate for FailingThreadStarts. It takes the start's index and returns true when that start
// should fail; this one fails every start.
bool NoThreadStarts(int) {
    return true;
}
// Lets start 0 run and fails starts 1, 2 and so on, because only an index above 0 returns true.
bool OnlyTheFirstThreadStarts(int start) {
    return start > 0;
}

// Builds on Road3LinkTest, so each test here begins with the saved QX3-16MR project and the TCP
// simulator.
class Road3ThreadStartsTest : public Road3LinkTest {
protected:
    static QString Text(int id) { return PromptPort::LoadString(id); }
    static QString NotStarted() { return Text(kWorkNotStarted); }
    static QPushButton* LoaderStart(QDialog& loader) {
        return loader.findChild<QPushButton*>(QStringLiteral("c%1").arg(kLoaderStart));
    }
    // A command is enabled when the frame's router, asked about it, says so.
    bool Enabled(unsigned command) const { return app.Frame().Router().Update(command).IsEnabled(); }

    // Runs the command with thread starts failing as `fails` picks them; the messages shown, once `shown` of them
    // have come.
    QStringList UnderFailingStarts(unsigned command, const std::function<bool(int)>& fails, int shown = 1) {
        const qsizetype first = prompts.Shown().size();
        {
            // The scope ends the failing starts once the click has been handled, so the wait for
            // messages below runs with thread starts working again.
            const FailingThreadStarts starts(fails);
            EXPECT_TRUE(app.ClickMenuCommand(command)) << "no enabled entry for command " << command;
            // At least one failed start shows that the command actually tried to start a thread.
            EXPECT_GE(starts.Failed(), 1) << "no thread start was tried";
        }
        // Waits until `shown` new messages are up (one by default), then returns all messages
        // shown since the click.
        EXPECT_TRUE(ProcessEventsUntil([&] { return MessagesFrom(first).size() >= shown; }));
        return MessagesFrom(first);
    }

    // Presses the loader's start while no thread starts: the message, captioned as the loader is, and the loader
    // left ready to start again.
    void StartLoaderWithoutAThread(QDialog& loader) {
        const qsizetype first = prompts.Shown().size();
        QPushButton* start = LoaderStart(loader);
        ASSERT_NE(start, nullptr);
        {
            const FailingThreadStarts starts(NoThreadStarts);
            UserInput::Click(UserInput::ScreenPoint(*start));
            // Exactly one start is tried, and it fails, for the single press.
            EXPECT_EQ(starts.Failed(), 1);
        }
        EXPECT_EQ(MessagesFrom(first), QStringList{NotStarted()});
        // The message takes the product name as its caption and shows the error icon.
        EXPECT_EQ(prompts.Shown().last().caption, Text(kProductName));
        EXPECT_EQ(prompts.Shown().last().Icon(), unsigned(MB_ICONERROR));
        // The loader stays open with start enabled, so pressing start again can retry.
        EXPECT_TRUE(loader.isVisible());
        EXPECT_TRUE(start->isEnabled());
    }

    // Reads D0 as the simulator's holding register at index 0.
    uint16_t PlcD0() { return link.Sim().state().modbus.reg(plcsim::ModbusTables::HoldingRegisters, kD0); }
};

TEST_F(Road3ThreadStartsTest, BuildWithoutThreads) {
    const QByteArray saved = ReadFileBytes(project);
    road.Step("the compile thread cannot start", [&] {
        // Only the output lines written after this count are checked.
        const qsizetype before = app.OutputLines().size();
        {
            const FailingThreadStarts starts(NoThreadStarts);
            ASSERT_TRUE(app.ClickMenuCommand(BuildCommands::kCompile));
            EXPECT_EQ(starts.Failed(), 1);
        }
        EXPECT_TRUE(ProcessEventsUntil([&] { return !app.OutputLines().mid(before).isEmpty(); }));
        // A thread that cannot start is a task the limit refused: the output says so, then that the build failed.
        const QStringList lines = app.OutputLines().mid(before);
        ASSERT_EQ(lines.size(), 2) << lines.join(u'\n').toStdString();
        QString limit = lines.first();
        // Every run of digits is replaced with %d, so the limit line, which carries a number such
        // as 512, is compared with the unformatted resource text.
        EXPECT_EQ(limit.replace(QRegularExpression(QStringLiteral("\\d+")), QStringLiteral("%d")),
                  Text(kTaskLimitTooLow));
        EXPECT_EQ(lines.last(), Text(kBuildFailed));
        // The build is not left running and compile is enabled again, so nothing waits on the
        // thread that never started.
        EXPECT_FALSE(app.Frame().GetDocument().IsBuildRunning());
        EXPECT_TRUE(Enabled(BuildCommands::kCompile));
    });
    road.Step("the toolchain's threads cannot start", [&] {
        QStringList lines;
        {
            // The compile thread, start 0, runs; every later start, the toolchain's among them,
            // fails.
            const FailingThreadStarts starts(OnlyTheFirstThreadStarts);
            lines = PlcSteps::Build(app);
        }
        const QString text = lines.join(u'\n');
        EXPECT_EQ(lines.first(), Text(kBuildStarted)) << text.toStdString();
        // Exactly one output line says that something was unable to start.
        EXPECT_EQ(lines.filter(QStringLiteral("unable to start")).size(), 1) << text.toStdString();
        // The output ends with the build-failed line followed by the build-ended line.
        EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{Text(kBuildFailed), Text(kBuildEnded)}));
    });
    road.Step("nothing built, the project untouched", [&] {
        EXPECT_FALSE(QFileInfo::exists(PlcSteps::PackagePath(app)));
        EXPECT_EQ(ReadFileBytes(project), saved);
        EXPECT_FALSE(app.Frame().GetDocument().IsModified());
    });
    road.Step("a build once threads start", [&] {
        const QStringList lines = PlcSteps::Build(app);
        EXPECT_FALSE(lines.contains(Text(kBuildFailed))) << lines.join(u'\n').toStdString();
        EXPECT_TRUE(QFileInfo::exists(PlcSteps::PackagePath(app)));
    });
}

TEST_F(Road3ThreadStartsTest, DownloadWithoutAThread) {
    road.Step("build", [&] { PlcSteps::Build(app); });
    road.Step("the loader's road cannot start, then it can", [&] {
        // Queued in order: OK for the message shown before the loader, then No to starting the
        // PLC.
        prompts.AnswerMessageBox(IDOK);
        prompts.AnswerMessageBox(IDNO); // start the PLC?
        bool shown = false;
        prompts.DriveDialog([&](QDialog& loader) {
            shown = true;
            StartLoaderWithoutAThread(loader);
            // Nothing has reached the PLC after the failed start.
            EXPECT_EQ(link.Sim().state().section(PlcSteps::kImageSectionType), nullptr);
            // A second press, with thread starts working again, runs the download to its end.
            UserInput::Click(UserInput::ScreenPoint(*LoaderStart(loader)));
            EXPECT_TRUE(ProcessEventsUntil([&] { return !loader.isVisible(); }, std::chrono::minutes(2)))
                << "the download never ended";
        });
        ASSERT_TRUE(app.ClickMenuCommand(BuildCommands::kDownload));
        ASSERT_TRUE(shown);
        EXPECT_NE(link.Sim().state().section(PlcSteps::kImageSectionType), nullptr);
    });
}

TEST_F(Road3ThreadStartsTest, UploadWithoutAThread) {
    const QByteArray saved = ReadFileBytes(project);
    road.Step("the loader's upload cannot start", [&] {
        prompts.AnswerMessageBox(IDOK);
        bool shown = false;
        prompts.DriveDialog([&](QDialog& loader) {
            shown = true;
            StartLoaderWithoutAThread(loader);
        });
        ASSERT_TRUE(app.ClickMenuCommand(BuildCommands::kUpload));
        ASSERT_TRUE(shown);
    });
    // After the failed upload nothing else was asked: the same project is still open and its file
    // is unchanged.
    road.Step("nothing asked, the project still open and untouched", [&] {
        EXPECT_EQ(app.Frame().GetDocument().GetPath(), project);
        EXPECT_EQ(ReadFileBytes(project), saved);
    });
}

TEST_F(Road3ThreadStartsTest, PlcCommandsWithoutThreads) {
    const QString offline = Text(kOffline);
    road.Step("monitoring cannot start", [&] {
        // Each step queues one OK for the not-started message it expects.
        prompts.AnswerMessageBox(IDOK);
        EXPECT_EQ(UnderFailingStarts(OnlineCommands::kStartMonitor, NoThreadStarts), QStringList{NotStarted()});
        EXPECT_FALSE(Monitoring());
        EXPECT_EQ(LinkPane(), offline);
        // Enabling can come on a later turn of the event loop, so this waits for it.
        EXPECT_TRUE(ProcessEventsUntil([&] { return Enabled(OnlineCommands::kStartMonitor); }));
    });
    road.Step("running the PLC cannot start", [&] {
        prompts.AnswerMessageBox(IDOK);
        EXPECT_EQ(UnderFailingStarts(OnlineCommands::kRunPlc, NoThreadStarts), QStringList{NotStarted()});
        // The PLC stays stopped, because the run command never reached it.
        EXPECT_EQ(link.Sim().state().runState, kPlcStopped);
    });
    road.Step("the PLC information cannot start", [&] {
        prompts.AnswerMessageBox(IDOK);
        EXPECT_EQ(UnderFailingStarts(PlcInformation::kCommand, NoThreadStarts), QStringList{NotStarted()});
    });
    road.Step("the PLC data tools cannot start their link, or their transfer after it", [&] {
        const QString csv = folder.WorkPath(QStringLiteral("data.csv"));
        const QString values = folder.WorkPath(QStringLiteral("values.csv"));
        // The write-back source sets D0 to 77; since PLC D0 stays at kD0Value, nothing was
        // written.
        WriteFileBytes(values, "D0,77\r\n");
        link.Sim().update(
            [](plcsim::PlcState& s) { s.modbus.setReg(plcsim::ModbusTables::HoldingRegisters, kD0, kD0Value); });
        // What the user fills in for each tool before it starts.
        const auto rangesInto = [&](const std::array<int, 10>& edits) {
            // Types kD0ToD1 into the edits, matched by index, then presses OK.
            prompts.DriveDialog([edits](QDialog& tool) {
                for (std::size_t i = 0; i < edits.size(); ++i)
                    RoadDialog::Type(tool, edits[i], kD0ToD1[qsizetype(i)]);
                RoadDialog::Press(tool, IDOK);
            });
        };
        // `fillIn` queues the dialog and file answers a tool needs before its command runs.
        const struct {
            const char* tool;
            unsigned command;
            std::function<void()> fillIn;
        } tools[] = {
            {"read", PlcDataCommands::kReadPlcUserData,
             [&] {
                 rangesInto(kReadEdits);
                 prompts.AnswerFileDialog(csv);
             }},
            {"clear", PlcDataCommands::kClearPlcUserData, [&] { rangesInto(kClearEdits); }},
            {"write-back", PlcDataCommands::kWritePlcUserData, [&] { prompts.AnswerFileDialog(values); }},
        };
        // The two failures are no thread at all and a first thread that runs while the next start
        // fails.
        const struct {
            const char* what;
            bool (*fails)(int);
        } failures[] = {{"no thread for the link", NoThreadStarts},
                        {"no thread for the transfer", OnlyTheFirstThreadStarts}};
        // Three tools times two failures gives six runs; `fillIn` is called on every run because
        // each run uses up the answers queued for it.
        for (const auto& tool : tools) {
            for (const auto& failure : failures) {
                SCOPED_TRACE(std::string(tool.tool) + ", " + failure.what);
                tool.fillIn();
                prompts.AnswerMessageBox(IDOK);
                EXPECT_EQ(UnderFailingStarts(tool.command, failure.fails), QStringList{NotStarted()});
                EXPECT_EQ(prompts.Shown().last().Icon(), unsigned(MB_ICONERROR));
                // The read tool's CSV never receives any bytes.
                EXPECT_EQ(ReadFileBytes(csv), QByteArray());
                // D0 keeps its value, so neither clear nor write-back changed the PLC.
                EXPECT_EQ(PlcD0(), kD0Value);
            }
        }
    });
    road.Step("monitoring and running once threads start", [&] {
        ASSERT_TRUE(app.ClickMenuCommand(OnlineCommands::kStartMonitor));
        ASSERT_TRUE(ProcessEventsUntil([&] { return Monitoring() && LinkPane() != offline; }))
            << "the monitor never reported the PLC";
        ASSERT_TRUE(app.ClickMenuCommand(OnlineCommands::kRunPlc));
        // Running succeeds once the simulator's runState leaves the stopped value.
        EXPECT_TRUE(ProcessEventsUntil([&] { return link.Sim().state().runState != kPlcStopped; }));
        // Monitoring is stopped so that the test ends with no monitor running.
        ASSERT_TRUE(app.ClickMenuCommand(OnlineCommands::kStopMonitor));
    });
}

} // namespace
