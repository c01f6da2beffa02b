// Road 3 where no thread can be started (a per-user thread limit, no memory for a stack): the build, the download,
// monitoring, running the PLC, the PLC information and the PLC data tools fail with their messages, the program goes
// on, nothing waits for a thread that never ran, and everything is left as it was: each works once threads start
// again.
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
#include <QTest>
#include <array>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr int kBuildStarted = 658;
constexpr int kBuildFailed = 659;
constexpr int kBuildEnded = 660;
constexpr int kStartFailed = 772;
constexpr int kSerialOrEthernet = 846;
constexpr int kProductName = 59394;
constexpr int kOffline = 586;
constexpr int kLoaderStart = 1247;
constexpr int kReadDone = 831;
constexpr int kPlcStopped = 1;
const std::array<int, 10> kReadEdits{1325, 1326, 1327, 1328, 1329, 1330, 1331, 1332, 1333, 1334};
const QStringList kReadRanges{"0", "0", "0", "0", "0", "0", "200", "201", "0", "1"};

bool NoThreadStarts(int) {
    return true;
}
bool OnlyTheFirstThreadStarts(int start) {
    return start > 0;
}

class Road3ThreadStartsTest : public Road3LinkTest {
protected:
    static QString Text(int id) { return PromptPort::LoadString(id); }
    // The message of a PLC operation whose link does not open, on the TCP link.
    static QString LinkFailure() { return Text(kSerialOrEthernet) + Text(kStartFailed); }
    bool Enabled(unsigned command) const { return app.Frame().Router().Update(command).IsEnabled(); }

    // Runs the command with thread starts failing as `fails` picks them; the messages shown, once `shown` of them
    // have come.
    QStringList UnderFailingStarts(unsigned command, const std::function<bool(int)>& fails, int shown = 1) {
        const qsizetype first = prompts.Shown().size();
        {
            const FailingThreadStarts starts(fails);
            EXPECT_TRUE(app.ClickMenuCommand(command)) << "no enabled entry for command " << command;
            EXPECT_GE(starts.Failed(), 1) << "no thread start was tried";
        }
        EXPECT_TRUE(ProcessEventsUntil([&] { return MessagesFrom(first).size() >= shown; }));
        return MessagesFrom(first);
    }
};

TEST_F(Road3ThreadStartsTest, BuildWithoutThreads) {
    const QByteArray saved = ReadFileBytes(project);
    road.Step("the compile thread cannot start", [&] {
        const qsizetype before = app.OutputLines().size();
        {
            const FailingThreadStarts starts(NoThreadStarts);
            ASSERT_TRUE(app.ClickMenuCommand(BuildCommands::kCompile));
            EXPECT_EQ(starts.Failed(), 1);
        }
        EXPECT_TRUE(ProcessEventsUntil([&] { return !app.OutputLines().mid(before).isEmpty(); }));
        EXPECT_EQ(app.OutputLines().mid(before), QStringList{Text(kBuildFailed)});
        EXPECT_FALSE(app.Frame().GetDocument().IsBuildRunning());
        EXPECT_TRUE(Enabled(BuildCommands::kCompile));
    });
    road.Step("the toolchain's threads cannot start", [&] {
        QStringList lines;
        {
            const FailingThreadStarts starts(OnlyTheFirstThreadStarts);
            lines = PlcSteps::Build(app);
        }
        const QString text = lines.join(u'\n');
        EXPECT_EQ(lines.first(), Text(kBuildStarted)) << text.toStdString();
        EXPECT_EQ(lines.filter(QStringLiteral("unable to start")).size(), 1) << text.toStdString();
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
        const qsizetype first = prompts.Shown().size();
        prompts.AnswerMessageBox(IDOK);
        prompts.AnswerMessageBox(IDNO); // start the PLC?
        bool shown = false;
        prompts.DriveDialog([&](QDialog& loader) {
            shown = true;
            auto* start = loader.findChild<QPushButton*>(QStringLiteral("c%1").arg(kLoaderStart));
            ASSERT_NE(start, nullptr);
            {
                const FailingThreadStarts starts(NoThreadStarts);
                UserInput::Click(UserInput::ScreenPoint(*start));
                EXPECT_EQ(starts.Failed(), 1);
            }
            EXPECT_EQ(MessagesFrom(first), QStringList{LinkFailure()});
            EXPECT_EQ(prompts.Shown().last().caption, Text(kProductName));
            EXPECT_TRUE(loader.isVisible());
            EXPECT_TRUE(start->isEnabled());
            EXPECT_EQ(link.Sim().state().section(PlcSteps::kImageSectionType), nullptr);
            UserInput::Click(UserInput::ScreenPoint(*start));
            EXPECT_TRUE(ProcessEventsUntil([&] { return !loader.isVisible(); }, std::chrono::minutes(2)))
                << "the download never ended";
        });
        ASSERT_TRUE(app.ClickMenuCommand(BuildCommands::kDownload));
        ASSERT_TRUE(shown);
        EXPECT_NE(link.Sim().state().section(PlcSteps::kImageSectionType), nullptr);
    });
}

TEST_F(Road3ThreadStartsTest, PlcCommandsWithoutThreads) {
    const QString offline = Text(kOffline);
    road.Step("monitoring cannot start", [&] {
        prompts.AnswerMessageBox(IDOK);
        EXPECT_EQ(UnderFailingStarts(OnlineCommands::kStartMonitor, NoThreadStarts), QStringList{LinkFailure()});
        EXPECT_FALSE(Monitoring());
        EXPECT_EQ(LinkPane(), offline);
        EXPECT_TRUE(ProcessEventsUntil([&] { return Enabled(OnlineCommands::kStartMonitor); }));
    });
    road.Step("running the PLC cannot start", [&] {
        prompts.AnswerMessageBox(IDOK);
        EXPECT_EQ(UnderFailingStarts(OnlineCommands::kRunPlc, NoThreadStarts), QStringList{LinkFailure()});
        EXPECT_EQ(link.Sim().state().runState, kPlcStopped);
    });
    road.Step("the PLC information cannot start", [&] {
        prompts.AnswerMessageBox(IDOK);
        EXPECT_EQ(UnderFailingStarts(PlcInformation::kCommand, NoThreadStarts), QStringList{LinkFailure()});
    });
    road.Step("a PLC data read opens the link, then its transfer cannot start", [&] {
        const QString csv = folder.WorkPath(QStringLiteral("data.csv"));
        prompts.DriveDialog([](QDialog& tool) {
            for (std::size_t i = 0; i < kReadEdits.size(); ++i)
                RoadDialog::Type(tool, kReadEdits[i], kReadRanges[qsizetype(i)]);
            RoadDialog::Press(tool, IDOK);
        });
        prompts.AnswerFileDialog(csv);
        prompts.AnswerMessageBox(IDOK);
        const QStringList shown = UnderFailingStarts(PlcDataCommands::kReadPlcUserData, OnlyTheFirstThreadStarts);
        EXPECT_EQ(shown, QStringList{LinkFailure()});
        EXPECT_FALSE(shown.contains(Text(kReadDone)));
        EXPECT_EQ(ReadFileBytes(csv), QByteArray());
    });
    road.Step("monitoring and running once threads start", [&] {
        ASSERT_TRUE(app.ClickMenuCommand(OnlineCommands::kStartMonitor));
        ASSERT_TRUE(ProcessEventsUntil([&] { return Monitoring() && LinkPane() != offline; }))
            << "the monitor never reported the PLC";
        ASSERT_TRUE(app.ClickMenuCommand(OnlineCommands::kRunPlc));
        EXPECT_TRUE(ProcessEventsUntil([&] { return link.Sim().state().runState != kPlcStopped; }));
        ASSERT_TRUE(app.ClickMenuCommand(OnlineCommands::kStopMonitor));
    });
}

} // namespace
