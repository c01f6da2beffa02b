// The tools a maintainer runs the program under see it whole, as the README says to run them: a debugger stops at
// a breakpoint set before the start, memcheck follows every block of the program's allocator from the start
// through an open project to the end and finds nothing, heaptrack records the program's allocations. Each runs the
// program offscreen and on an X server of the test's own, as on a desktop, where Qt's X11 libraries allocate too.
#include "tests/shell/DrivenProject.h"
#include "tests/shell/FrameDriverLink.h"
#include "tests/shell/ProgramCopy.h"
#include "tests/shell/XServer.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>

namespace {

constexpr int kQx3_16MR = 3120;
constexpr int kEnd = 4 * 60 * 1000; // guards against a hang only: memcheck runs the program some 30 times slower

QString Tool(const QString& name) {
    const QString path = QStandardPaths::findExecutable(name);
    EXPECT_FALSE(path.isEmpty()) << name.toStdString() << " is not installed (scripts/setup installs it)";
    return path;
}

// The program's own process among the children of `parent`'s process (a tool that started it); 0 when none.
pid_t ChildNamed(const QProcess& parent, const QString& name) {
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (comm) state ppid ...
        const QString text = QString::fromLocal8Bit(stat.readAll());
        const qsizetype close = text.lastIndexOf(u')');
        const QString comm = text.mid(text.indexOf(u'(') + 1, close - text.indexOf(u'(') - 1);
        const QStringList after = text.mid(close + 2).split(u' ');
        if (comm == name && after.size() > 1 && after[1].toLongLong() == parent.processId())
            return pid_t(entry.toInt());
    }
    return 0;
}

// A copy of the program, made ready to open a new project named on its command line.
class ToolRun {
public:
    ToolRun() : driven(PrepareDrivenProject(copy, kQx3_16MR)), driver(process, driven.report) {}

    // Started, with its window up showing the project.
    void Start() {
        copy.Start(process, {driven.project});
        ASSERT_TRUE(process.waitForStarted());
        ASSERT_TRUE(driver.WaitForReport()) << process.readAllStandardError().toStdString();
        ASSERT_EQ(driver.Value(QStringLiteral("document")), driven.firstUnit);
    }

    ProgramCopy copy;
    DrivenProject driven;
    QProcess process;
    FrameDriverLink driver;
};

// Where the program shows its window: offscreen (false), or on an X server of the test's own (true).
class ProgramToolsTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (!GetParam())
            return;
        if (!XServer::Installed())
            GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
        m_server.emplace();
        ASSERT_FALSE(m_server->Display().isEmpty()) << "Xvfb did not start";
    }
    void OnScreen(ProgramCopy& copy) const {
        if (!m_server)
            return;
        copy.SetEnvironment(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        copy.SetEnvironment(QStringLiteral("DISPLAY"), m_server->Display());
    }

private:
    std::optional<XServer> m_server;
};

TEST_P(ProgramToolsTest, GdbStopsAtABreakpointSetBeforeTheStart) {
    ProgramCopy copy;
    OnScreen(copy);
    copy.RunUnder({Tool(QStringLiteral("gdb")), QStringLiteral("-batch"), QStringLiteral("-nx"), QStringLiteral("-ex"),
                   QStringLiteral("set breakpoint pending on"), QStringLiteral("-ex"),
                   QStringLiteral("break QApplication::exec"), QStringLiteral("-ex"), QStringLiteral("run"),
                   QStringLiteral("-ex"), QStringLiteral("bt 1"), QStringLiteral("-ex"), QStringLiteral("kill"),
                   QStringLiteral("--args")});
    QProcess process;
    copy.Start(process);
    ASSERT_TRUE(process.waitForFinished(kEnd));
    const QString said = QString::fromLocal8Bit(process.readAllStandardOutput());
    EXPECT_TRUE(said.contains(QRegularExpression(QStringLiteral("Breakpoint 1[.0-9]*, .*QApplication::exec"))))
        << said.toStdString();
}

TEST_P(ProgramToolsTest, MemcheckFollowsTheProgramThroughAnOpenProjectToItsEndAndFindsNothing) {
    ToolRun run;
    OnScreen(run.copy);
    run.copy.RunUnder({Tool(QStringLiteral("valgrind")), QStringLiteral("--tool=memcheck"),
                       QStringLiteral("--error-exitcode=99"),
                       QStringLiteral("--soname-synonyms=somalloc=libmimalloc.so.2"),
                       QStringLiteral("--suppressions=") + TestPaths::Source(u"/scripts/valgrind.supp")});
    run.copy.SetEnvironment(QStringLiteral("QT_ENABLE_REGEXP_JIT"), QStringLiteral("0"));
    ASSERT_NO_FATAL_FAILURE(run.Start());
    // The end closes the project, which deletes its heap.
    ::kill(pid_t(run.process.processId()), SIGTERM);
    ASSERT_TRUE(run.process.waitForFinished(kEnd));
    const QString said = QString::fromLocal8Bit(run.process.readAllStandardError());
    EXPECT_EQ(run.process.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("ERROR SUMMARY: 0 errors"))) << said.toStdString();
}

TEST_P(ProgramToolsTest, HeaptrackRecordsTheProgramsAllocations) {
    ToolRun run;
    OnScreen(run.copy);
    const QString record = run.copy.File(QStringLiteral("record"));
    run.copy.RunUnder({Tool(QStringLiteral("heaptrack")), QStringLiteral("-o"), record});
    ASSERT_NO_FATAL_FAILURE(run.Start());
    const pid_t program = ChildNamed(run.process, QStringLiteral("Tessaro"));
    ASSERT_NE(program, 0);
    ::kill(program, SIGTERM);
    ASSERT_TRUE(run.process.waitForFinished(kEnd));

    const QStringList written = QDir(run.copy.File({})).entryList({QStringLiteral("record.*")});
    ASSERT_EQ(written.size(), 1) << run.process.readAllStandardOutput().toStdString();
    QProcess print;
    print.start(Tool(QStringLiteral("heaptrack_print")), {run.copy.File(written.first())});
    ASSERT_TRUE(print.waitForFinished(kEnd));
    const QString summary = QString::fromLocal8Bit(print.readAllStandardOutput());
    const QRegularExpressionMatch calls = QRegularExpression(QStringLiteral("^calls to allocation functions: (\\d+)"),
                                                             QRegularExpression::MultilineOption)
                                              .match(summary);
    ASSERT_TRUE(calls.hasMatch()) << summary.toStdString();
    // A start and an open make some 100,000; a program whose blocks heaptrack could not see showed a hundred.
    EXPECT_GT(calls.captured(1).toLongLong(), 20000);
    // The program's objects too, which mimalloc's own operator new would hand out without malloc.
    EXPECT_TRUE(summary.contains(QLatin1String("operator new"))) << "heaptrack sees no object made by new";
}

INSTANTIATE_TEST_SUITE_P(Screens, ProgramToolsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "X11" : "Offscreen"; });

} // namespace
