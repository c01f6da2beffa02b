#include "tests/resources/QStringPrinter.h"
#include "tests/support/EventLoop.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace {

const QString kBuiltProgram = QStringLiteral(TESSARO_BUILT_PROGRAM_DIR);

// A copy of the built program with its resource library, so the program finds its folder, writes its
// "config.ini" there and keeps its registry key in a configuration folder of the test's own.
class ProgramCopy {
public:
    ProgramCopy() {
        QDir(dir.path()).mkpath(QStringLiteral("program/res"));
        QDir(dir.path()).mkpath(QStringLiteral("config"));
        EXPECT_TRUE(QFile::copy(kBuiltProgram + QStringLiteral("/Tessaro"), Program()));
        EXPECT_TRUE(QFile::copy(kBuiltProgram + QStringLiteral("/res/libPelmira.so"),
                                dir.filePath(QStringLiteral("program/res/libPelmira.so"))));
    }

    QString Program() const { return dir.filePath(QStringLiteral("program/Tessaro")); }
    QString File(const QString& relative) const { return dir.filePath(relative); }

    void Start(QProcess& process) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        process.setProcessEnvironment(environment);
        process.start(Program(), {});
    }

    QTemporaryDir dir;
};

TEST(ProgramBinaryTest, StartsCreatesConfigShowsItsWindowAndQuitsCleanlyOnSigterm) {
    ProgramCopy copy;
    QProcess process;
    copy.Start(process);
    ASSERT_TRUE(process.waitForStarted());

    // config.ini appears during start-up, after the termination signal is being handled.
    ASSERT_TRUE(ProcessEventsUntil([&] {
        return QFile::exists(copy.File(QStringLiteral("program/config.ini"))) ||
               process.state() == QProcess::NotRunning;
    }));
    ASSERT_EQ(process.state(), QProcess::Running) << process.readAllStandardError().toStdString();
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    ASSERT_TRUE(process.waitForFinished(30000));

    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    QFile config(copy.File(QStringLiteral("program/config.ini")));
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    EXPECT_TRUE(config.readAll().startsWith("[LANG]\r\nLANG=Pelmira\r\n"));
    // The window went through its close, which stores its placement under the Chinese key.
    QFile registry(copy.File(QStringLiteral("config/TessaroCHS/Tessaro.conf")));
    ASSERT_TRUE(registry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(registry.readAll().contains("WindowPlacement"));
}

TEST(ProgramBinaryTest, ExportsOpenTessaorProject) {
    const QString nm = QStandardPaths::findExecutable(QStringLiteral("nm"));
    if (nm.isEmpty())
        GTEST_SKIP() << "nm is not installed";
    QProcess process;
    process.start(nm,
                  {QStringLiteral("-D"), QStringLiteral("--defined-only"), kBuiltProgram + QStringLiteral("/Tessaro")});
    ASSERT_TRUE(process.waitForFinished(30000));

    EXPECT_TRUE(process.readAllStandardOutput().contains(" T OpenTessaorProject\n"));
}

} // namespace
