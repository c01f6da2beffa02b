// The program folder runs wherever it is put: its programs and libraries search only folders relative to their
// own, and a folder installed in a fresh place starts Tessaro and Mirdell and builds a project while the build's
// program folder is out of reach.
#include "tests/shell/NewProjectFile.h"
#include "tests/support/ElfFile.h"
#include "tests/support/EventLoop.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include "tests/support/TestPaths.h"

namespace {

const QString kBuiltProgram = TestPaths::BuiltProgram();
constexpr int kQx3_16MR = 3120;

struct FolderSearch {
    // Relative paths of the ELF files found.
    QStringList elfFiles;
    // "file: folder" for every search folder that is not relative to the file's own.
    QStringList foreignFolders;
};

FolderSearch SearchFoldersIn(const QString& folder) {
    static const QRegularExpression ownFolder(QStringLiteral(R"(^\$(ORIGIN|\{ORIGIN\})(/.*)?$)"));
    FolderSearch search;
    const QDir root(folder);
    for (QDirIterator it(folder, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        if (!ElfFile::IsElf(path))
            continue;
        const QString relative = root.relativeFilePath(path);
        search.elfFiles << relative;
        for (const QString& searched : ElfFile::SearchFolders(path))
            if (!ownFolder.match(searched).hasMatch())
                search.foreignFolders << relative + QStringLiteral(": ") + searched;
    }
    return search;
}

void ExpectOnlyOwnSearchFolders(const QString& folder) {
    const FolderSearch search = SearchFoldersIn(folder);
    for (const char* shipped : {"Tessaro", "Tessaro201908", "Tessaro201906", "TessaroHex", "Mirdell", "libHarnox.so",
                                "res/libPelmira.so", "res/libDovatel.so"})
        EXPECT_TRUE(search.elfFiles.contains(QString::fromLatin1(shipped))) << shipped << " is missing";
    EXPECT_TRUE(search.foreignFolders.isEmpty()) << search.foreignFolders.join(u'\n').toStdString();
}

TEST(ProgramFolder, EveryProgramAndLibrarySearchesOnlyFoldersRelativeToItsOwn) {
    ExpectOnlyOwnSearchFolders(kBuiltProgram);
}

// The program's shared libraries as the system mapped them.
QByteArray MappedFiles(const QProcess& process) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(process.processId()));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

// A program of the installed folder started offscreen in a mount namespace of its own, where an empty file
// system covers the build's program folder; the configuration folder is the test's.
class InstalledProgram {
public:
    InstalledProgram(const QString& programFolder, const QString& configFolder)
        : m_folder(programFolder), m_config(configFolder) {}

    void SetEnvironment(const QString& name, const QString& value) { m_environment.insert(name, value); }

    void Start(QProcess& process, const QString& name, const QStringList& arguments = {}) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config);
        environment.insert(m_environment);
        process.setProcessEnvironment(environment);
        // unshare and sh exec into the program, so the process is the program. Only the program gets the preload.
        const QString hide = QStringLiteral(R"(mount -t tmpfs tmpfs "$0" && test ! -e "$0/Tessaro" && )"
                                            R"(exec env LD_PRELOAD="$TESSARO_TEST_PRELOAD" "$@")");
        process.start(QStringLiteral("unshare"),
                      QStringList{QStringLiteral("--map-root-user"), QStringLiteral("--mount"), QStringLiteral("sh"),
                                  QStringLiteral("-c"), hide, kBuiltProgram, m_folder + u'/' + name} +
                          arguments);
    }

    // Waits until the program has mapped the file of the installed folder; false when it ended first.
    bool WaitUntilMapped(QProcess& process, const QString& relative) const {
        const QByteArray file = (m_folder + u'/' + relative).toUtf8();
        return ProcessEventsUntil(
                   [&] { return MappedFiles(process).contains(file) || process.state() == QProcess::NotRunning; },
                   std::chrono::minutes(1)) &&
               process.state() == QProcess::Running;
    }

private:
    QString m_folder;
    QString m_config;
    QProcessEnvironment m_environment;
};

void Terminate(QProcess& process, std::chrono::milliseconds limit) {
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    ASSERT_TRUE(process.waitForFinished(static_cast<int>(limit.count())));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

TEST(ProgramFolder, AnInstalledFolderStartsTessaroAndMirdellAndBuildsAProjectWithoutTheBuildsFolder) {
    QTemporaryDir place;
    const QString folder = place.filePath(QStringLiteral("Tessaro"));
    QProcess install;
    install.start(
        QStringLiteral(TESSARO_CMAKE_COMMAND),
        {QStringLiteral("--install"), TestPaths::Build(), QStringLiteral("--prefix"), folder});
    ASSERT_TRUE(install.waitForFinished(300000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
    ExpectOnlyOwnSearchFolders(folder);

    InstalledProgram programs(folder, place.filePath(QStringLiteral("config")));
    {
        SCOPED_TRACE("Mirdell");
        QProcess mirdell;
        programs.Start(mirdell, QStringLiteral("Mirdell"));
        ASSERT_TRUE(mirdell.waitForStarted());
        ASSERT_TRUE(programs.WaitUntilMapped(mirdell, QStringLiteral("res/libPelmira.so")))
            << mirdell.readAllStandardError().toStdString();
        Terminate(mirdell, std::chrono::seconds(30));
    }
    {
        SCOPED_TRACE("Tessaro");
        // A project named on the command line opens in the window, where Ctrl+B builds it with the installed
        // folder's toolchain, run-time library and archiver; the program ends on a termination request.
        ASSERT_TRUE(QDir().mkpath(place.filePath(QStringLiteral("work"))));
        const QString project = place.filePath(QStringLiteral("work/plant.szp"));
        WriteNewProjectFile(folder, project, kQx3_16MR);
        const QString report = place.filePath(QStringLiteral("report"));
        programs.SetEnvironment(QStringLiteral("TESSARO_TEST_PRELOAD"), TestPaths::FrameDriver());
        programs.SetEnvironment(QStringLiteral("TESSARO_DRIVER_REPORT"), report);
        programs.SetEnvironment(QStringLiteral("TESSARO_DRIVER_KEYS"), QStringLiteral("Ctrl+B"));
        QProcess tessaro;
        programs.Start(tessaro, QStringLiteral("Tessaro"), {project});
        ASSERT_TRUE(tessaro.waitForStarted());
        ASSERT_TRUE(programs.WaitUntilMapped(tessaro, QStringLiteral("libHarnox.so")))
            << tessaro.readAllStandardError().toStdString();
        ASSERT_TRUE(ProcessEventsUntil([&] { return QFile::exists(report) || tessaro.state() != QProcess::Running; },
                                       std::chrono::minutes(1)));
        ASSERT_EQ(tessaro.state(), QProcess::Running) << tessaro.readAllStandardError().toStdString();
        // The package is written whole or not at all; a termination request would stop the build.
        const QFileInfo package(place.filePath(QStringLiteral("work/plant/plant.szd")));
        EXPECT_TRUE(ProcessEventsUntil(
            [&] { return QFileInfo(package.filePath()).size() > 0 || tessaro.state() != QProcess::Running; },
            std::chrono::minutes(2)))
            << "Ctrl+B wrote no package";
        Terminate(tessaro, std::chrono::minutes(2));
        EXPECT_GT(QFileInfo(package.filePath()).size(), 0) << "Ctrl+B wrote no package";
    }
}

} // namespace
