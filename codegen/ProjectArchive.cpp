/*
 * Copies the project file into a new temporary folder, runs the archiver there, and appends the
 * resulting zip to the package as one section.
 */
#include "codegen/ProjectArchive.h"

#include "codegen/CBuildRedir.h"
#include "codegen/PackageSections.h"
#include "platform/ProgramFolder.h"
#include "project/base/ArchivePassword.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

const QString kArchivedProject = QStringLiteral("z.szp");
const QString kArchive = QStringLiteral("z.zip");

// Switches the runner's standard output off for its lifetime.
class StandardOutputOff {
public:
    explicit StandardOutputOff(CBuildRedir& runner) : m_runner(runner) { m_runner.SetEnabled(false); }
    ~StandardOutputOff() { m_runner.SetEnabled(true); }
    StandardOutputOff(const StandardOutputOff&) = delete;
    StandardOutputOff& operator=(const StandardOutputOff&) = delete;

private:
    CBuildRedir& m_runner;
};

} // namespace

ProjectArchive::ProjectArchive(CBuildRedir& runner, std::chrono::milliseconds timeout)
    : m_runner(runner), m_timeout(timeout) {}

bool ProjectArchive::Append(const QString& projectFile, QByteArray& package, PackageSlot& slot) {
    // Qt replaces the XXXXXX with a unique name and removes the folder, with whatever the archiver
    // left in it, when Append returns.
    const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/tessaro-archive-XXXXXX"));
    if (!folder.isValid() || !QFile::copy(projectFile, folder.filePath(kArchivedProject)))
        return false;
    // The section is appended only after the archiver succeeds, so a failed run adds nothing to
    // the package.
    return RunArchiver(folder.path()) && AppendWholeFile(folder.filePath(kArchive), package, slot);
}

bool ProjectArchive::RunArchiver(const QString& folder) {
    // The destructor switches output back on along every return path.
    const StandardOutputOff quiet(m_runner);
    const QStringList arguments{ProgramFolder::File(QStringLiteral("z")), QStringLiteral("a"),
                                QStringLiteral("-p") + ArchivePassword(), QDir(folder).filePath(kArchive),
                                QDir(folder).filePath(kArchivedProject)};
    // Only a result of 1 from Run counts as started, and Wait returns false when the time-out
    // passes first.
    const bool finished = m_runner.Run(arguments, folder) == 1 && m_runner.Wait(m_timeout);
    // Stop is called on every path, so an archiver that timed out has ended before its folder is
    // removed.
    m_runner.Stop();
    return finished && m_runner.ExitCode() == 0;
}
