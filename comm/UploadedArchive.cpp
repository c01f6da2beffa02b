#include "comm/UploadedArchive.h"

#include "platform/ProgramFolder.h"
#include "platform/SaveFile.h"
#include "platform/TextCodec.h"
#include "project/CProjectManager.h"
#include "project/base/ArchivePassword.h"
#include "project/base/OutputLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <csignal>
#include <sys/resource.h>

namespace {

const QString kArchive = QStringLiteral("z.zip");
const QString kProjectFile = QStringLiteral("z.szp");
constexpr qint64 kCopyChunk = 1 << 16;
// A project file larger than the project may be is never opened: no more than that is unpacked or copied.
constexpr qint64 kLargestProjectFile = CProjectManager::kLargestProjectFile;

// In the archiver, after the fork: no file it writes grows past one byte more than a project file may have (a
// write beyond fails, and the archiver with it), so a small archive cannot fill the disk.
void LimitWrittenFiles() {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{rlim_t(kLargestProjectFile + 1), rlim_t(kLargestProjectFile + 1)};
    setrlimit(RLIMIT_FSIZE, &limit);
}

void ForwardErrorOutput(const QByteArray& output) {
    for (QByteArray line : output.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            AddOutputLine(TextCodec::FromAnsi(line));
    }
}

bool CopyFile(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly) || in.size() > kLargestProjectFile)
        return false;
    return SaveFile::Write(target, [&in](QIODevice& out) {
        for (qint64 copied = 0; !in.atEnd();) {
            const QByteArray chunk = in.read(kCopyChunk);
            copied += chunk.size();
            if (chunk.isEmpty() || copied > kLargestProjectFile || out.write(chunk) != chunk.size())
                return false;
        }
        return true;
    });
}

} // namespace

UploadedArchive::UploadedArchive(QString folder, std::chrono::milliseconds timeout)
    : m_folder(std::move(folder)), m_timeout(timeout) {}

QString UploadedArchive::ArchivePath() const {
    return QDir(m_folder).filePath(kArchive);
}

bool UploadedArchive::SaveProjectAs(const QString& target) const {
    if (!RunArchiver())
        return false;
    const QFileInfo unpacked(QDir(m_folder).filePath(kProjectFile));
    if (unpacked.isSymLink() || !unpacked.isFile())
        return false;
    return CopyFile(unpacked.filePath(), target);
}

bool UploadedArchive::RunArchiver() const {
    QProcess archiver;
    archiver.setProgram(ProgramFolder::File(QStringLiteral("z")));
    archiver.setArguments({QStringLiteral("x"), ArchivePath(), QStringLiteral("-p") + ArchivePassword(),
                           QStringLiteral("-o") + m_folder, QStringLiteral("-y"), kProjectFile});
    archiver.setWorkingDirectory(m_folder);
    archiver.setStandardInputFile(QProcess::nullDevice());
    archiver.setStandardOutputFile(QProcess::nullDevice());
    archiver.setChildProcessModifier(LimitWrittenFiles);
    archiver.start();
    if (!archiver.waitForStarted())
        return false;
    const bool finished = archiver.waitForFinished(static_cast<int>(m_timeout.count()));
    if (!finished) {
        archiver.kill();
        archiver.waitForFinished();
    }
    ForwardErrorOutput(archiver.readAllStandardError());
    return finished && archiver.exitStatus() == QProcess::NormalExit && archiver.exitCode() == 0;
}
