// The built program run by a user of its own under a per-user limit of tasks (threads and processes together), as
// a system that caps its users' threads runs it, offscreen and on an X server of the test's own, each with and
// without a D-Bus session bus. At every limit from 1 to 16 it either paints its window or says on stderr that it
// cannot start the threads it paints with and ends; none waits. Where it paints, Compile builds the project where a
// build's tasks fit beside the program's own and says that the task limit is too low below; it paints again once
// the user's other programs have taken every place left, and ends on SIGTERM. The same in a PID namespace of its
// own, whose /proc shows none of the user's tasks outside. Where thread starts fail from some moment after start-up
// on, after Qt's pool would have let its idle threads go, it still paints a large window, opens a project of
// 20,000 networks and says why a build cannot run. At ten places it opens a project of 20,000 networks and then one
// of 50, which it compiles, downloads to the simulated PLC and monitors; at eight, a build with the monitor on
// fits. A cgroup's pids.max binds as the per-user limit does. Under no limit it starts no process of its own.
#include "comm/CCommConfig.h"
#include "platform/ProgramFolder.h"
#include "tests/shell/ChildProcessBan.h"
#include "tests/shell/DrivenProject.h"
#include "tests/shell/FrameDriverLink.h"
#include "tests/shell/LimitedUser.h"
#include "tests/shell/NewProjectFile.h"
#include "tests/shell/PidNamespace.h"
#include "tests/shell/PidsCgroup.h"
#include "tests/shell/ProgramCopy.h"
#include "tests/shell/ProgramResources.h"
#include "tests/shell/SessionBus.h"
#include "tests/shell/XServer.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TestPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <chrono>
#include <climits>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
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
// With a session bus, the program's user is let on it; without, the program finds none.
struct Screen {
    QString platform = QStringLiteral("offscreen");
    QString display;
    int restingTasks = 2;
    SessionBus* bus = nullptr;

    void Apply(ProgramCopy& copy, const LimitedUser& user) const {
        copy.SetEnvironment(QStringLiteral("QT_QPA_PLATFORM"), platform);
        copy.SetEnvironment(QStringLiteral("DISPLAY"), display);
        copy.SetEnvironment(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus ? bus->Address() : QString());
        if (bus)
            EXPECT_TRUE(bus->Admit(user));
    }
    std::string Name() const { return platform.toStdString() + (bus ? " with a session bus" : ""); }
};

// How long the program took to end where the goals ask for an end within two seconds: measured, not asserted.
class EndTimes {
public:
    explicit EndTimes(std::string what) : m_what(std::move(what)) {}
    ~EndTimes() {
        if (m_count > 0)
            std::cout << "[ figures  ] " << m_what << ": " << m_count << " ends, the longest " << m_longest.count()
                      << " ms" << std::endl;
    }
    EndTimes(const EndTimes&) = delete;
    EndTimes& operator=(const EndTimes&) = delete;

    void Add(std::chrono::milliseconds time) {
        ++m_count;
        m_longest = std::max(m_longest, time);
    }

private:
    std::string m_what;
    int m_count = 0;
    std::chrono::milliseconds m_longest{0};
};

EndTimes g_refusals("from the start to the end of a refused start");
EndTimes g_sigterms("from SIGTERM to the end");

std::chrono::milliseconds Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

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
        screen.Apply(copy, user);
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
        ASSERT_TRUE(TakePlaces(taker));
        ASSERT_TRUE(driver.Report()) << "no paint once the places were taken";
        EXPECT_GE(driver.PaintedHeight(), 400);
        EndsOnSigterm();
        taker.closeWriteChannel();
        EXPECT_TRUE(taker.waitForFinished());
    }

    // Has the user's other programs in `taker` take every place left, or `places` of them; the count taken.
    int TakePlaces(QProcess& taker, std::optional<int> places = std::nullopt) const {
        taker.setProgram(TestPaths::TaskPlaceTaker());
        if (places)
            taker.setArguments({QString::number(*places)});
        user.Apply(taker);
        taker.start();
        if (!taker.waitForStarted() ||
            !ProcessEventsUntil([&] { return taker.canReadLine() || taker.state() == QProcess::NotRunning; }))
            return 0;
        const QByteArray line = taker.readLine().trimmed();
        EXPECT_TRUE(line.startsWith("taken ")) << taker.readAllStandardError().toStdString();
        return line.mid(6).toInt();
    }

    void EndsOnSigterm() {
        const auto sent = std::chrono::steady_clock::now();
        const pid_t command = pid_t(program.processId());
        ::kill(inAPidNamespace ? PidNamespace::Program(command) : command, SIGTERM);
        ASSERT_TRUE(program.waitForFinished(int(std::chrono::milliseconds(kGuard).count()))) << "SIGTERM ended nothing";
        g_sigterms.Add(Since(sent));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    }

    QString PackagePath() const {
        const QString name = QFileInfo(driven.project).completeBaseName();
        return QFileInfo(driven.project).dir().filePath(name + u'/' + name + QStringLiteral(".szd"));
    }

    // Run in a PID namespace of its own.
    void InAPidNamespace() {
        inAPidNamespace = true;
        copy.RunAs(user, true);
        copy.RunUnder(PidNamespace::Command(user));
    }

    LimitedUser user;
    bool inAPidNamespace = false;
    ProgramCopy copy;
    QProcess program;
    DrivenProject driven;
    FrameDriverLink driver;
};

// Started as a user of its own limited to `tasks`, too few for it, the program says so on stderr and ends before it
// made its settings file; where it shows a message box (the threads the box needs are up), its answer closes it.
void SaysSoAndEnds(LimitedProgram& limited) {
    const auto start = std::chrono::steady_clock::now();
    limited.copy.Start(limited.program);
    ASSERT_TRUE(limited.program.waitForStarted());
    if (limited.driver.WaitForReport()) {
        EXPECT_TRUE(limited.driver.Value(QStringLiteral("modal")).contains(QStringLiteral("too many threads")));
        limited.driver.PressKeys(QStringLiteral("Return"));
    }
    // A program that ended while the driver's report was awaited has been seen to end.
    ASSERT_TRUE(limited.program.state() == QProcess::NotRunning ||
                limited.program.waitForFinished(int(std::chrono::milliseconds(kGuard).count())))
        << "it hangs";
    g_refusals.Add(Since(start));
    EXPECT_EQ(limited.program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(limited.program.exitCode(), EXIT_FAILURE);
    EXPECT_TRUE(limited.program.readAllStandardError().contains("(too many threads or too little memory)"));
    EXPECT_FALSE(QFile::exists(limited.copy.File(QStringLiteral("program/config.ini"))));
}

void SaysSoAndEnds(int tasks, const Screen& screen) {
    SCOPED_TRACE("tasks " + std::to_string(tasks) + " on " + screen.Name());
    LimitedProgram limited(tasks, screen);
    SaysSoAndEnds(limited);
}

// At `tasks` places the program paints, compiles where a build's tasks fit beside its own and says that the limit
// is too low below, paints again without a place left and ends on SIGTERM.
void PaintsCompilesAsTasksFitAndEnds(int tasks, const Screen& screen) {
    SCOPED_TRACE("tasks " + std::to_string(tasks) + " on " + screen.Name());
    LimitedProgram limited(tasks, screen);
    ASSERT_TRUE(limited.StartsAndPaints());
    const int free = tasks - screen.restingTasks;
    limited.Compiles(free >= kBuildTasks, free);
    limited.PaintsWithoutPlacesAndEndsOnSigterm();
}

// At every limit from 1 to 16: below the program's resting tasks it refuses and ends, from there on it paints, and
// from a build's tasks beside them on it compiles.
void AtEveryLimitPaintsOrRefuses(const Screen& screen) {
    for (int tasks = 1; tasks <= 16; ++tasks) {
        if (tasks < screen.restingTasks)
            SaysSoAndEnds(tasks, screen);
        else
            PaintsCompilesAsTasksFitAndEnds(tasks, screen);
    }
}

// In a PID namespace of its own, whose /proc shows none of the user's tasks, with `taken` of the user's `tasks`
// places held by the user's programs outside: the program paints or refuses as the places left say, and a build
// runs or says that the limit is too low as they say.
void InAPidNamespaceWithTasksOutside(int tasks, int taken, const Screen& screen) {
    SCOPED_TRACE(std::to_string(taken) + " of " + std::to_string(tasks) + " places taken outside, on " + screen.Name());
    LimitedProgram limited(tasks, screen);
    limited.InAPidNamespace();
    QProcess taker;
    ASSERT_EQ(limited.TakePlaces(taker, taken), taken);
    const int left = tasks - taken;
    if (left < screen.restingTasks) {
        SaysSoAndEnds(limited);
    } else {
        ASSERT_TRUE(limited.StartsAndPaints());
        const int free = left - screen.restingTasks;
        limited.Compiles(free >= kBuildTasks, free);
        limited.EndsOnSigterm();
    }
    taker.closeWriteChannel();
    EXPECT_TRUE(taker.waitForFinished());
}

// The simulated PLC on a TCP port of 127.0.0.1.
class SimulatedPlc {
public:
    SimulatedPlc() {
        m_plc.start(QCoreApplication::applicationDirPath() + QStringLiteral("/plcsim_cli"),
                    {QStringLiteral("--tcp"), QStringLiteral("0")});
        if (m_plc.waitForStarted() &&
            ProcessEventsUntil([&] { return m_plc.canReadLine() || m_plc.state() == QProcess::NotRunning; }))
            m_served = m_plc.readLine().trimmed();
    }
    ~SimulatedPlc() {
        m_plc.terminate();
        m_plc.waitForFinished();
    }
    SimulatedPlc(const SimulatedPlc&) = delete;
    SimulatedPlc& operator=(const SimulatedPlc&) = delete;

    bool Serves() const { return m_served.startsWith("tcp 127.0.0.1:"); }
    // Has the program copy's link go to it.
    bool LinkFrom(const ProgramCopy& copy) const {
        const ProgramFolder::ScopedOverride folder(copy.Folder());
        CCommConfig settings;
        settings.ConnectionType = CCommConfig::kEthernet;
        settings.IpAddress = 0x7F000001;
        settings.TcpPort = m_served.mid(m_served.lastIndexOf(':') + 1).toInt();
        return WriteCommConfig(settings, CCommConfig::DefaultPath());
    }

private:
    QProcess m_plc;
    QByteArray m_served;
};

// Opens the project at `path` from the open dialog, with keys, and waits until the frame shows it.
void OpensFromTheOpenDialog(FrameDriverLink& driver, const QString& path) {
    const auto modal = [&] { return driver.Value(QStringLiteral("modal")); };
    driver.PressKeys(QStringLiteral("Ctrl+O"));
    ASSERT_TRUE(driver.ReportUntil([&] { return !modal().isEmpty(); })) << "no open dialog";
    driver.Type(path);
    driver.PressKeys(QStringLiteral("Return"));
    const QString name = QFileInfo(path).fileName();
    ASSERT_TRUE(driver.ReportUntil([&] {
        return modal().isEmpty() && driver.Value(QStringLiteral("title")).startsWith(name);
    })) << name.toStdString()
        << " did not open: " << modal().toStdString();
}

// Starts the monitor from the online menu, with keys, and waits until it reports the PLC.
void StartsMonitor(FrameDriverLink& driver) {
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
}

// At ten places: the project of 20,000 networks named on the command line paints; one of 50 is opened from the
// open dialog, compiled, downloaded to the simulated PLC, and monitored; SIGTERM ends the program.
void OpensCompilesDownloadsAndMonitorsAtTen(const Screen& screen) {
    SCOPED_TRACE(screen.Name());
    const SimulatedPlc plc;
    ASSERT_TRUE(plc.Serves());
    LimitedProgram limited(10, screen, 20000);
    const QString fifty = limited.copy.File(QStringLiteral("work/fifty.szp"));
    WriteNewProjectFile(limited.copy.Folder(), fifty, kQx3_16MR, 50);
    ASSERT_TRUE(plc.LinkFrom(limited.copy));
    ASSERT_TRUE(limited.StartsAndPaints());
    FrameDriverLink& driver = limited.driver;
    const auto modal = [&] { return driver.Value(QStringLiteral("modal")); };
    ASSERT_NO_FATAL_FAILURE(OpensFromTheOpenDialog(driver, fifty));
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

    StartsMonitor(driver);
    limited.EndsOnSigterm();
}

// At eight places with the monitor on, a build fits: the monitor's worker, which the build ends before its tools
// start, leaves its place to them.
void CompilesWithTheMonitorOnAtEight(const Screen& screen) {
    const SimulatedPlc plc;
    ASSERT_TRUE(plc.Serves());
    LimitedProgram limited(8, screen);
    ASSERT_TRUE(plc.LinkFrom(limited.copy));
    ASSERT_TRUE(limited.StartsAndPaints());
    StartsMonitor(limited.driver);
    limited.Compiles(true, 8 - screen.restingTasks);
    limited.EndsOnSigterm();
}

class ThreadLimitTest : public testing::Test {
protected:
    void SetUp() override {
        if (!LimitedUser::Available())
            GTEST_SKIP() << "only root can start the program as a user of its own";
    }
};

TEST_F(ThreadLimitTest, OffscreenAtEveryLimitTheProgramPaintsOrRefusesAndEnds) {
    AtEveryLimitPaintsOrRefuses(Screen{});
}

// A desktop's session bus, which Qt's D-Bus connection reaches through a thread of its own.
class SessionBusThreadLimitTest : public ThreadLimitTest {
protected:
    void SetUp() override {
        ThreadLimitTest::SetUp();
        if (IsSkipped())
            return;
        if (!SessionBus::Installed())
            GTEST_SKIP() << "dbus-daemon is not installed (scripts/setup installs it)";
        bus.emplace();
        ASSERT_FALSE(bus->Address().isEmpty()) << "dbus-daemon did not start";
    }
    std::optional<SessionBus> bus;
};

TEST_F(SessionBusThreadLimitTest, OffscreenAtEveryLimitTheProgramPaintsOrRefusesAndEnds) {
    Screen screen;
    screen.bus = &*bus;
    AtEveryLimitPaintsOrRefuses(screen);
}

TEST_F(ThreadLimitTest, OffscreenInAPidNamespaceOfItsOwnTheProgramPaintsAndABuildSaysTheLimitIsTooLow) {
    if (!PidNamespace::Available())
        GTEST_SKIP() << "no PID namespace can be made here";
    InAPidNamespaceWithTasksOutside(100, 96, Screen{});
    InAPidNamespaceWithTasksOutside(12, 5, Screen{});
}

TEST_F(ThreadLimitTest, OffscreenAtTenPlacesTheProgramOpensCompilesDownloadsAndMonitors) {
    OpensCompilesDownloadsAndMonitorsAtTen(Screen{});
}

TEST_F(ThreadLimitTest, OffscreenAtEightPlacesABuildFitsWithTheMonitorOn) {
    CompilesWithTheMonitorOnAtEight(Screen{});
}

// On X11 Qt starts two threads of its own before the first paint: the reader of the server's events and, with the
// first widget, the D-Bus connection of the accessibility bridge. With the pool's thread the program needs four
// places.
class X11ThreadLimitTest : public SessionBusThreadLimitTest {
protected:
    void SetUp() override {
        SessionBusThreadLimitTest::SetUp();
        if (IsSkipped())
            return;
        if (!XServer::Installed())
            GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
        ASSERT_FALSE(ProgramScreen(server).display.isEmpty()) << "Xvfb did not start";
    }
    XServer server;
};

TEST_F(X11ThreadLimitTest, AtEveryLimitTheProgramPaintsOrRefusesAndEnds) {
    AtEveryLimitPaintsOrRefuses(ProgramScreen(server));
}

TEST_F(X11ThreadLimitTest, WithASessionBusAtEveryLimitTheProgramPaintsOrRefusesAndEnds) {
    Screen screen = ProgramScreen(server);
    screen.bus = &*bus;
    AtEveryLimitPaintsOrRefuses(screen);
}

TEST_F(X11ThreadLimitTest, InAPidNamespaceOfItsOwnTheProgramPaintsOrRefusesAndABuildSaysTheLimitIsTooLow) {
    if (!PidNamespace::Available())
        GTEST_SKIP() << "no PID namespace can be made here";
    Screen screen = ProgramScreen(server);
    screen.bus = &*bus;
    InAPidNamespaceWithTasksOutside(100, 96, screen);
    InAPidNamespaceWithTasksOutside(12, 5, screen);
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

// Thread starts fail from some moment after start-up on (the user's other programs took every place, a cgroup's
// pids.max was lowered), and Qt's pool finds its idle threads past their expiry at once, as after a minute idle: the
// program still paints its window made large, opens a project of 20,000 networks from the open dialog, says that
// a build has no place to run, and ends on SIGTERM.
TEST_F(ThreadLimitTest, OffscreenThreadStartsFailingAfterStartUpStopNoPaintNorTheEnd) {
    LimitedProgram limited(SystemTaskLimit(), Screen{});
    const QString big = limited.copy.File(QStringLiteral("work/big.szp"));
    WriteNewProjectFile(limited.copy.Folder(), big, kQx3_16MR, 20000);
    const QString refusal = limited.copy.File(QStringLiteral("refusal"));
    limited.copy.SetEnvironment(QStringLiteral("LD_PRELOAD"),
                                TestPaths::FrameDriver() + u' ' + TestPaths::ThreadRefusal());
    limited.copy.SetEnvironment(QStringLiteral("TESSARO_THREAD_REFUSAL"), refusal);
    ASSERT_TRUE(limited.StartsAndPaints());
    FrameDriverLink& driver = limited.driver;
    QFile refusalFile(refusal);
    ASSERT_TRUE(refusalFile.open(QIODevice::WriteOnly));
    refusalFile.close();
    // The pool's threads take parts of a paint and wait for more, past their expiry.
    ASSERT_TRUE(driver.Report());
    driver.Size(3000, 2000);
    ASSERT_TRUE(driver.Report()) << "no paint of the large window";
    EXPECT_GE(driver.PaintedHeight(), 1500);

    ASSERT_NO_FATAL_FAILURE(OpensFromTheOpenDialog(driver, big));
    EXPECT_GE(driver.PaintedHeight(), 1500);

    driver.PressKeys(QStringLiteral("Ctrl+B"));
    const QString failed = ProgramText(kBuildFailed);
    ASSERT_TRUE(driver.ReportUntil([&] { return driver.Values(QStringLiteral("output")).contains(failed); }))
        << "the build never ended";
    const QStringList output = driver.Values(QStringLiteral("output"));
    EXPECT_TRUE(output.contains(ProgramText(kTaskLimitTooLow, {QString::number(kBuildTasks), QStringLiteral("0")})))
        << output.join(u'\n').toStdString();
    limited.EndsOnSigterm();
}

} // namespace
