/*
 * Sets up a temporary folder with program/, program/res and config/, holding a copy of one built
 * executable, the needed libraries that the built folder has and the Pelmira resource library.
 * Start launches it with Qt offscreen and XDG_CONFIG_HOME in that folder. It can add the test's
 * variables, a user to become, setups run in the child and a tool to run under. The settings
 * RunAs, InChild, RunUnder and SetEnvironment take effect only on a later Start.
 */
#include "tests/shell/ProgramCopy.h"

#include "tests/support/ElfFile.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>

ProgramCopy::ProgramCopy(const QString& name) : m_name(name) {
    QDir(m_dir.path()).mkpath(QStringLiteral("program/res"));
    QDir(m_dir.path()).mkpath(QStringLiteral("config"));
    EXPECT_TRUE(QFile::copy(BuiltProgramFolder() + u'/' + name, Program()));
    // The libraries of ours that the program needs lie beside it, where it looks for them.
    for (const QString& library : ElfFile::NeededLibraries(Program())) {
        if (QFile::exists(BuiltProgramFolder() + u'/' + library)) {
            EXPECT_TRUE(QFile::copy(BuiltProgramFolder() + u'/' + library, Folder() + u'/' + library));
        }
    }
    AddLibrary(QStringLiteral("Pelmira"));
}

QString ProgramCopy::BuiltProgramFolder() {
    return TestPaths::BuiltProgram();
}

void ProgramCopy::AddLibrary(const QString& name) {
    // For example, "Dovatel" gives /res/libDovatel.so, copied between the same places in both
    // folders.
    const QString library = QStringLiteral("/res/lib%1.so").arg(name);
    EXPECT_TRUE(QFile::copy(BuiltProgramFolder() + library, Folder() + library));
}

void ProgramCopy::LinkProgramFiles() {
    const QDir built(BuiltProgramFolder());
    // The settings files a run of the built folder may have left are not the copy's: it starts without them.
    const QStringList settings{QStringLiteral("config.ini"), QStringLiteral("comm.config")};
    for (const QString& entry : built.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString target = Folder() + u'/' + entry;
        // Entries already present, such as the copied executable, libraries and res, are kept;
        // only the rest are linked.
        if (!settings.contains(entry) && !QFileInfo::exists(target)) {
            EXPECT_TRUE(QFile::link(built.filePath(entry), target)) << entry.toStdString();
        }
    }
}

QByteArray ProgramCopy::Read(const QString& relative) const {
    QFile file(File(relative));
    // A missing or unreadable file gives an empty array, which callers test for.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ProgramCopy::Start(QProcess& process, const QStringList& arguments) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    // The test's own variables go in last, so they override those set above.
    environment.insert(m_environment);
    if (m_user) {
        const QString runtime = m_dir.filePath(QStringLiteral("runtime"));
        EXPECT_TRUE(QDir().mkpath(runtime));
        // The run-time folder is limited to its owner, as XDG requires of XDG_RUNTIME_DIR.
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_TRUE(m_user->Own(m_dir.path()));
        environment.insert(QStringLiteral("HOME"), m_dir.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    }
    // When the tool takes the user's ids and limit itself, the child must not switch users first.
    const std::optional<LimitedUser> become = m_userTakenByTool ? std::nullopt : m_user;
    if (become || !m_childSetups.empty())
        process.setChildProcessModifier([user = become, setups = m_childSetups] {
            for (const std::function<void()>& setup : setups)
                setup();
            if (user)
                user->Become();
        });
    process.setProcessEnvironment(environment);
    if (m_tool.isEmpty())
        process.start(Program(), arguments);
    else
        process.start(m_tool.first(), m_tool.mid(1) + QStringList{Program()} + arguments);
}

void ProgramCopy::RunUntilSignal(int signal, QProcess& process, const QStringList& arguments) const {
    Start(process, arguments);
    ASSERT_TRUE(process.waitForStarted());
    // config.ini appears during start-up, after the termination signals are being handled.
    ASSERT_TRUE(ProcessEventsUntil([&] {
        return QFile::exists(File(QStringLiteral("program/config.ini"))) || process.state() == QProcess::NotRunning;
    }));
    // If the program quit before the signal, its standard error is shown.
    ASSERT_EQ(process.state(), QProcess::Running) << process.readAllStandardError().toStdString();
    ::kill(static_cast<pid_t>(process.processId()), signal);
    ASSERT_TRUE(process.waitForFinished(30000));
}
