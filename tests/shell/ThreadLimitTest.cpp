// The built program run by a user of its own under a per-user limit of tasks (threads and processes together), as
// a system that caps its users' threads runs it: it starts, opens the project named on its command line and paints
// its window; once the user's other programs have taken every place left, it paints its window again; it ends on
// SIGTERM through its close. With no place for a single thread besides its own it says so and ends.
#include "tests/shell/DrivenProject.h"
#include "tests/shell/LimitedUser.h"
#include "tests/shell/ProgramCopy.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TestPaths.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>

namespace {

constexpr int kQx3_16MR = 3120;
// Guards against a hang only: a loaded machine starts the program in seconds.
constexpr std::chrono::minutes kGuard(2);

QByteArray ReportLine(const QString& path, const QByteArray& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(key + '='))
            return line.mid(key.size() + 1);
    return {};
}

// The height of the window painted: a paint that high is split over Qt's thread pool.
int PaintedHeight(const QString& report) {
    const QList<QByteArray> size = ReportLine(report, "painted").split('x');
    return size.size() == 2 ? size[1].toInt() : 0;
}

// Waits for the report, which the program writes once it painted its whole window; true when it came.
bool WaitForReport(QProcess& process, const QString& report) {
    return ProcessEventsUntil([&] { return QFile::exists(report) || process.state() == QProcess::NotRunning; },
                              kGuard) &&
           QFile::exists(report);
}

// Where the program shows its windows: offscreen, or on an X server (its display).
struct Screen {
    QString platform = QStringLiteral("offscreen");
    QString display;
};

// The program with a new project on its command line, run as a user of its own limited to `tasks`: it paints, it
// paints again once the user's other programs took every place left, and it ends on SIGTERM.
void OpensPaintsAnswersAndEnds(int tasks, const Screen& screen = {}) {
    SCOPED_TRACE("tasks " + std::to_string(tasks) + " on " + screen.platform.toStdString());
    const LimitedUser user(tasks);
    ProgramCopy copy;
    const auto [project, firstUnit, report] = PrepareDrivenProject(copy, kQx3_16MR);
    copy.SetEnvironment(QStringLiteral("QT_QPA_PLATFORM"), screen.platform);
    copy.SetEnvironment(QStringLiteral("DISPLAY"), screen.display);
    copy.RunAs(user);

    QProcess program;
    copy.Start(program, {project});
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(WaitForReport(program, report))
        << "no paint; the program " << (program.state() == QProcess::NotRunning ? "ended: " : "hangs: ")
        << program.readAllStandardError().toStdString();
    EXPECT_EQ(ReportLine(report, "document"), firstUnit.toUtf8());
    EXPECT_GE(PaintedHeight(report), 400);

    QProcess taker;
    taker.setProgram(TestPaths::TaskPlaceTaker());
    user.Apply(taker);
    taker.start();
    ASSERT_TRUE(taker.waitForStarted());
    ASSERT_TRUE(ProcessEventsUntil([&] { return taker.canReadLine() || taker.state() == QProcess::NotRunning; }));
    ASSERT_TRUE(taker.readLine().startsWith("taken ")) << taker.readAllStandardError().toStdString();

    ASSERT_TRUE(QFile::remove(report));
    program.write("\n");
    ASSERT_TRUE(WaitForReport(program, report)) << "no paint once the places were taken";
    EXPECT_GE(PaintedHeight(report), 400);

    ::kill(pid_t(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(int(std::chrono::milliseconds(kGuard).count()))) << "SIGTERM ended nothing";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    taker.closeWriteChannel();
    EXPECT_TRUE(taker.waitForFinished());
}

// The program run as a user of its own limited to `tasks`, too few for it: it says so and ends before it made its
// settings file.
void SaysSoAndEnds(int tasks, const Screen& screen = {}) {
    SCOPED_TRACE("tasks " + std::to_string(tasks) + " on " + screen.platform.toStdString());
    const LimitedUser user(tasks);
    ProgramCopy copy;
    copy.SetEnvironment(QStringLiteral("QT_QPA_PLATFORM"), screen.platform);
    copy.SetEnvironment(QStringLiteral("DISPLAY"), screen.display);
    copy.RunAs(user);
    QProcess program;
    copy.Start(program);
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(program.waitForFinished(int(std::chrono::milliseconds(kGuard).count()))) << "the program hangs";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), EXIT_FAILURE);
    EXPECT_TRUE(program.readAllStandardError().contains("(too many threads or too little memory)"));
    EXPECT_FALSE(QFile::exists(copy.File(QStringLiteral("program/config.ini"))));
}

// An X server of the test's own, on a display it picks.
class XServer {
public:
    XServer() {
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("1024x768x24")});
        if (m_server.waitForStarted() &&
            ProcessEventsUntil([&] { return m_server.canReadLine() || m_server.state() == QProcess::NotRunning; }))
            m_display = u':' + QString::fromLatin1(m_server.readLine().trimmed());
    }
    ~XServer() {
        m_server.terminate();
        m_server.waitForFinished();
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    static bool Installed() { return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty(); }
    // Empty when the server did not start.
    QString Display() const { return m_display.size() > 1 ? m_display : QString(); }

private:
    QProcess m_server;
    QString m_display;
};

TEST(ThreadLimitTest, TheProgramOpensPaintsAnswersAndEndsUnderEachLimit) {
    if (!LimitedUser::Available())
        GTEST_SKIP() << "only root can start the program as a user of its own";
    // Offscreen the program's first thread is all Qt starts of its own before a paint.
    for (int tasks = 3; tasks <= 10; ++tasks)
        OpensPaintsAnswersAndEnds(tasks);
}

TEST(ThreadLimitTest, WithoutAPlaceForOneMoreThreadTheProgramSaysSoAndEnds) {
    if (!LimitedUser::Available())
        GTEST_SKIP() << "only root can start the program as a user of its own";
    // The program's own first thread is the user's only task.
    SaysSoAndEnds(1);
}

// On X11 Qt starts two threads of its own before the first paint: the reader of the server's events and, with the
// first widget, the D-Bus connection of the accessibility bridge. With the pool's one thread the program needs
// four places.
TEST(ThreadLimitTest, OnX11TheProgramNeedsFourPlaces) {
    if (!LimitedUser::Available())
        GTEST_SKIP() << "only root can start the program as a user of its own";
    if (!XServer::Installed())
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
    const XServer server;
    ASSERT_FALSE(server.Display().isEmpty()) << "Xvfb did not start";
    const Screen x11{QStringLiteral("xcb"), server.Display()};
    SaysSoAndEnds(3, x11);
    OpensPaintsAnswersAndEnds(4, x11);
}

} // namespace
