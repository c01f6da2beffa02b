// The built program run by a user of its own under a per-user limit of tasks (threads and processes together), as
// a system that caps its users' threads runs it, offscreen and on an X server of the test's own. Wherever it
// starts it opens the project named on its command line and paints its window, paints it again once the user's
// other programs have taken every place left, and ends on SIGTERM through its close. Compile builds the project
// where a build's tasks fit beside the program's own and says that the task limit is too low below. Without a
// place for the threads it paints with it says so, in a message box too where the window system shows one, and
// ends. At ten places it opens a project of 20,000 networks and then one of 50, which it compiles, downloads to
// the simulated PLC and monitors. A cgroup's pids.max binds as the per-user limit does. Under no limit it starts no
// process of its own.
#include "comm/CCommConfig.h"
#include "platform/ProgramFolder.h"
#include "tests/shell/ChildProcessBan.h"
#include "tests/shell/DrivenProject.h"
#include "tests/shell/FrameDriverLink.h"
#include "tests/shell/LimitedUser.h"
#include "tests/shell/NewProjectFile.h"
#include "tests/shell/PidsCgroup.h"
#include "tests/shell/ProgramCopy.h"
#include "tests/shell/ProgramResources.h"
#include "tests/shell/XServer.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TestPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <chrono>
#include <climits>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>

namespace {

constexpr int kQx3_16MR = 3120;
constexpr int kBuildFailed = 659;
constexpr int kBuildEnded = 660;
constexpr int kOffline = 586;
constexpr int kDownloadedStartPlc = 795;
constexpr int kTaskLimitTooLow = 972;
constexpr unsigned kStartMonitor = 32962;
// The tasks a package build adds to the program's at once: the compile thread, the tool runner's two threads, gcc,
// collect2 and ld.
constexpr int kBuildTasks = 6;
// Guards against a hang only.
constexpr std::chrono::minutes kGuard(4);

// Where the program shows its windows, and the tasks it runs there once its window is up: its own thread and the
// pool's, and on X11 also Qt's reader of the server's events and the accessibility bridge's D-Bus connection.
struct Screen {
    QString platform = QStringLiteral("offscreen");
    QString display;
    int restingTasks = 2;

    void Apply(ProgramCopy& copy) const {
        copy.SetEnvironment(QStringLiteral("QT_QPA_PLATFORM"), platform);
        copy.SetEnvironment(QStringLiteral("DISPLAY"), display);
    }
};

// The program on `server`'s display; an empty display when the server did not start.
Screen ProgramScreen(const XServer& server) {
    return {QStringLiteral("xcb"), server.Display(), 4};
}

// The program copy with a new project of its own (or one of `networks` networks) named on its command line, the
// frame driver preloaded, started as a user of its own limited to `tasks`.
class LimitedProgram {
public:
    LimitedProgram(int tasks, const Screen& screen, int networks = 0)
        : user(tasks), driven(PrepareDrivenProject(copy, kQx3_16MR, networks)), driver(program, driven.report) {
        screen.Apply(copy);
        copy.RunAs(user);
    }

    // Starts it; true once it painted its window.
    bool StartsAndPaints() {
        copy.Start(program, {driven.project});
        if (!program.waitForStarted() || !driver.WaitForReport()) {
            ADD_FAILURE() << "no paint; the program "
                          << (program.state() == QProcess::NotRunning
                                  ? "ended (status " + std::to_string(program.exitCode()) + "): "
                                  : std::string("hangs: "))
                          << program.readAllStandardError().toStdString();
            return false;
        }
        EXPECT_EQ(driver.Value(QStringLiteral("document")), driven.firstUnit);
        EXPECT_GE(driver.PaintedHeight(), 400);
        return true;
    }

    // Compile from its key; `fits` whether the build's tasks fit beside the program's, which then leaves `free`
    // places to the build.
    void Compiles(bool fits, int free) {
        const QString end = ProgramText(fits ? kBuildEnded : kBuildFailed);
        driver.PressKeys(QStringLiteral("Ctrl+B"));
        ASSERT_TRUE(driver.ReportUntil([&] { return driver.Values(QStringLiteral("output")).contains(end); }))
            << "the build never ended";
        const QStringList output = driver.Values(QStringLiteral("output"));
        const QString tooLow = ProgramText(kTaskLimitTooLow, {QString::number(kBuildTasks), QString::number(free)});
        EXPECT_EQ(output.contains(tooLow), !fits) << output.join(u'\n').toStdString();
        EXPECT_EQ(output.contains(ProgramText(kBuildFailed)), !fits) << output.join(u'\n').toStdString();
        EXPECT_EQ(QFile::exists(PackagePath()), fits);
    }

    // Once the user's other programs have taken every place left, it paints again; it ends on SIGTERM.
    void PaintsWithoutPlacesAndEndsOnSigterm() {
        QProcess taker;
        taker.setProgram(TestPaths::TaskPlaceTaker());
        user.Apply(taker);
        taker.start();
        ASSERT_TRUE(taker.waitForStarted());
        ASSERT_TRUE(ProcessEventsUntil([&] { return taker.canReadLine() || taker.state() == QProcess::NotRunning; }));
        ASSERT_TRUE(taker.readLine().startsWith("taken ")) << taker.readAllStandardError().toStdString();
        ASSERT_TRUE(driver.Report()) << "no paint once the places were taken";
        EXPECT_GE(driver.PaintedHeight(), 400);
        EndsOnSigterm();
        taker.closeWriteChannel();
        EXPECT_TRUE(taker.waitForFinished());
    }

    void EndsOnSigterm() {
        ::kill(pid_t(program.processId()), SIGTERM);
        ASSERT_TRUE(program.waitForFinished(int(std::chrono::milliseconds(kGuard).count()))) << "SIGTERM ended nothing";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    }

    QString PackagePath() const {
        const QString name = QFileInfo(driven.project).completeBaseName();
        return QFileInfo(driven.project).dir().filePath(name + u'/' + name + QStringLiteral(".szd"));
    }

    LimitedUser user;
    ProgramCopy copy;
    QProcess program;
    DrivenProject driven;
    FrameDriverLink driver;
};

// Started as a user of its own limited to `tasks`, too few for it, the program says so on stderr and, where the
// window system shows one, in a message box, which its answer closes; it ends before it made its settings file.
void SaysSoAndEnds(int tasks, const Screen& screen) {
    SCOPED_TRACE("tasks " + std::to_string(tasks) + " on " + screen.platform.toStdString());
    LimitedProgram limited(tasks, screen);
    limited.copy.Start(limited.program);
    ASSERT_TRUE(limited.program.waitForStarted());
    if (screen.platform != QLatin1String("offscreen")) {
        ASSERT_TRUE(limited.driver.WaitForReport()) << "no message box";
        EXPECT_TRUE(limited.driver.Value(QStringLiteral("modal")).contains(QStringLiteral("too many threads")));
        limited.driver.PressKeys(QStringLiteral("Return"));
    }
    ASSERT_TRUE(limited.program.waitForFinished(int(std::chrono::milliseconds(kGuard).count()))) << "it hangs";
    EXPECT_EQ(limited.program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(limited.program.exitCode(), EXIT_FAILURE);
    EXPECT_TRUE(limited.program.readAllStandardError().contains("(too many threads or too little memory)"));
    EXPECT_FALSE(QFile::exists(limited.copy.File(QStringLiteral("program/config.ini"))));
}

// At `tasks` places the program paints, compiles where a build's tasks fit beside its own and says that the limit
// is too low below, paints again without a place left and ends on SIGTERM.
void PaintsCompilesAsTasksFitAndEnds(int tasks, const Screen& screen) {
    SCOPED_TRACE("tasks " + std::to_string(tasks) + " on " + screen.platform.toStdString());
    LimitedProgram limited(tasks, screen);
    ASSERT_TRUE(limited.StartsAndPaints());
    const int free = tasks - screen.restingTasks;
    limited.Compiles(free >= kBuildTasks, free);
    limited.PaintsWithoutPlacesAndEndsOnSigterm();
}

// At ten places: the project of 20,000 networks named on the command line paints; one of 50 is opened from the
// open dialog, compiled, downloaded to the simulated PLC, and monitored; SIGTERM ends the program.
void OpensCompilesDownloadsAndMonitorsAtTen(const Screen& screen) {
    SCOPED_TRACE(screen.platform.toStdString());
    QProcess plc;
    plc.start(QCoreApplication::applicationDirPath() + QStringLiteral("/plcsim_cli"),
              {QStringLiteral("--tcp"), QStringLiteral("0")});
    ASSERT_TRUE(plc.waitForStarted());
    ASSERT_TRUE(ProcessEventsUntil([&] { return plc.canReadLine() || plc.state() == QProcess::NotRunning; }));
    const QByteArray served = plc.readLine().trimmed();
    ASSERT_TRUE(served.startsWith("tcp 127.0.0.1:")) << served.toStdString();

    LimitedProgram limited(10, screen, 20000);
    const QString fifty = limited.copy.File(QStringLiteral("work/fifty.szp"));
    WriteNewProjectFile(limited.copy.Folder(), fifty, kQx3_16MR, 50);
    {
        const ProgramFolder::ScopedOverride folder(limited.copy.Folder());
        CCommConfig settings;
        settings.ConnectionType = CCommConfig::kEthernet;
        settings.IpAddress = 0x7F000001;
        settings.TcpPort = served.mid(served.lastIndexOf(':') + 1).toInt();
        ASSERT_TRUE(WriteCommConfig(settings, CCommConfig::DefaultPath()));
    }
    ASSERT_TRUE(limited.StartsAndPaints());
    FrameDriverLink& driver = limited.driver;
    const auto modal = [&] { return driver.Value(QStringLiteral("modal")); };

    driver.PressKeys(QStringLiteral("Ctrl+O"));
    ASSERT_TRUE(driver.ReportUntil([&] { return !modal().isEmpty(); })) << "no open dialog";
    driver.Type(fifty);
    driver.PressKeys(QStringLiteral("Return"));
    ASSERT_TRUE(driver.ReportUntil([&] {
        return modal().isEmpty() && driver.Value(QStringLiteral("title")).startsWith(QStringLiteral("fifty"));
    })) << "the project of 50 networks did not open: "
        << modal().toStdString();
    limited.driven.project = fifty;

    limited.Compiles(true, 10 - screen.restingTasks);

    driver.PressKeys(QStringLiteral("Alt+L Return"));
    ASSERT_TRUE(driver.ReportUntil([&] { return !modal().isEmpty(); })) << "no loader";
    const QString loader = modal();
    // Tab to the loader's start button, as a user without a mouse does.
    for (int tab = 0; tab < 8 && driver.Value(QStringLiteral("focusName")) != QLatin1String("c1247"); ++tab) {
        driver.PressKeys(QStringLiteral("Tab"));
        ASSERT_TRUE(driver.Report());
    }
    driver.PressKeys(QStringLiteral("Space"));
    // The question whether to start the PLC comes once the package is in it; no.
    ASSERT_TRUE(driver.ReportUntil([&] { return modal() != loader; })) << "the download never ended";
    EXPECT_TRUE(modal().endsWith(u'|' + ProgramText(kDownloadedStartPlc))) << modal().toStdString();
    driver.PressKeys(QStringLiteral("Escape"));
    ASSERT_TRUE(driver.ReportUntil([&] { return modal().isEmpty(); })) << "the loader stays: " << modal().toStdString();

    const QString startMonitor = ProgramMenuText(kStartMonitor);
    driver.PressKeys(QStringLiteral("Alt+L"));
    for (int down = 0; down < 12 && driver.Value(QStringLiteral("menu")) != startMonitor; ++down) {
        ASSERT_TRUE(driver.Report());
        if (driver.Value(QStringLiteral("menu")) != startMonitor)
            driver.PressKeys(QStringLiteral("Down"));
    }
    driver.PressKeys(QStringLiteral("Return"));
    const QString offline = ProgramText(kOffline);
    ASSERT_TRUE(driver.ReportUntil([&] {
        const QString status = driver.Value(QStringLiteral("status"));
        return !status.isEmpty() && !status.split(u'|').contains(offline);
    })) << "the monitor never reported the PLC";

    limited.EndsOnSigterm();
    plc.terminate();
    plc.waitForFinished();
}

class ThreadLimitTest : public testing::Test {
protected:
    void SetUp() override {
        if (!LimitedUser::Available())
            GTEST_SKIP() << "only root can start the program as a user of its own";
    }
};

TEST_F(ThreadLimitTest, OffscreenTheProgramPaintsCompilesWhereABuildFitsAndEnds) {
    // Two places: the program's own thread and the pool's; eight: a build's six beside them.
    for (const int tasks : {2, 7, 8})
        PaintsCompilesAsTasksFitAndEnds(tasks, Screen{});
}

TEST_F(ThreadLimitTest, OffscreenWithoutAPlaceForThePoolTheProgramSaysSoAndEnds) {
    SaysSoAndEnds(1, Screen{});
}

TEST_F(ThreadLimitTest, OffscreenAtTenPlacesTheProgramOpensCompilesDownloadsAndMonitors) {
    OpensCompilesDownloadsAndMonitorsAtTen(Screen{});
}

// On X11 Qt starts two threads of its own before the first paint: the reader of the server's events and, with the
// first widget, the D-Bus connection of the accessibility bridge. With the pool's thread the program needs four
// places.
class X11ThreadLimitTest : public ThreadLimitTest {
protected:
    void SetUp() override {
        ThreadLimitTest::SetUp();
        if (IsSkipped())
            return;
        if (!XServer::Installed())
            GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
        ASSERT_FALSE(ProgramScreen(server).display.isEmpty()) << "Xvfb did not start";
    }
    XServer server;
};

TEST_F(X11ThreadLimitTest, ThreePlacesAreTooFewAndFourLetTheProgramPaint) {
    SaysSoAndEnds(3, ProgramScreen(server));
    PaintsCompilesAsTasksFitAndEnds(4, ProgramScreen(server));
}

TEST_F(X11ThreadLimitTest, AtTenPlacesTheProgramOpensCompilesDownloadsAndMonitors) {
    OpensCompilesDownloadsAndMonitorsAtTen(ProgramScreen(server));
}

// The system's own limit for a user's tasks, the most a test may give one.
int SystemTaskLimit() {
    rlimit limit{};
    return ::getrlimit(RLIMIT_NPROC, &limit) == 0 ? int(std::min<rlim_t>(limit.rlim_max, INT_MAX)) : INT_MAX;
}

// Under no limit that binds the program leaves Qt's pool as Qt sets it and starts nothing to find out: where a
// new process would end it, it still starts, paints and ends.
TEST_F(ThreadLimitTest, UnderNoLimitTheProgramStartsNoProcess) {
    if (!ChildProcessBan::Supported())
        GTEST_SKIP() << "no process filter for this machine";
    LimitedProgram limited(SystemTaskLimit(), Screen{});
    limited.copy.InChild(ChildProcessBan::Enter);
    ASSERT_TRUE(limited.StartsAndPaints());
    limited.EndsOnSigterm();
}

// A cgroup's pids.max binds as the per-user limit does: a build whose tasks do not fit says that the limit is too
// low, one that fits builds.
TEST_F(ThreadLimitTest, UnderACgroupsLimitTheProgramCompilesWhereABuildFits) {
    for (const int tasks : {7, 8}) {
        SCOPED_TRACE("tasks " + std::to_string(tasks));
        const PidsCgroup group(tasks);
        if (!group.Made())
            GTEST_SKIP() << "no cgroup of the test's own can be made here";
        LimitedProgram limited(SystemTaskLimit(), Screen{});
        limited.copy.InChild([&group] { group.Enter(); });
        ASSERT_TRUE(limited.StartsAndPaints());
        const int free = tasks - Screen{}.restingTasks;
        limited.Compiles(free >= kBuildTasks, free);
        limited.EndsOnSigterm();
    }
}

} // namespace
