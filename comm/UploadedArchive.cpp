#include "comm/UploadedArchive.h"

#include "comm/UnpackedProjectFile.h"
#include "platform/ProgramFolder.h"
#include "platform/SaveFile.h"
#include "platform/TextCodec.h"
#include "project/CProjectManager.h"
#include "project/base/ArchivePassword.h"
#include "project/base/OutputLines.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

const QString kArchive = QStringLiteral("z.zip");
const QString kProjectFile = QStringLiteral("z.szp");
// A project file larger than a project may be is never opened: no more than that is unpacked.
constexpr qint64 kLargestProjectFile = CProjectManager::kLargestProjectFile;
// What the archiver prints about the one entry an upload lists or unpacks takes a few hundred bytes.
constexpr qint64 kLargestReport = qint64(64) << 10;

// One entry of the archiver's technical listing (switch -slt).
struct ListedEntry {
    QByteArray path;
    qint64 size = -1;
};

// The entries of a technical listing: each begins with its "Path = " line, after the line of dashes that ends the
// description of the archive itself. An archive's comment may hold such lines too, so there are at least as many
// entries as the archive holds under the name, but those found may be made up.
std::vector<ListedEntry> ListedEntries(const QByteArray& listing) {
    std::vector<ListedEntry> entries;
    bool pastArchive = false;
    for (QByteArray line : listing.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!pastArchive) {
            pastArchive = line == "----------";
            continue;
        }
        const qsizetype equals = line.indexOf(" = ");
        if (equals < 0)
            continue;
        const QByteArray key = line.left(equals);
        const QByteArray value = line.mid(equals + 3);
        if (key == "Path") {
            entries.push_back({value});
        } else if (!entries.empty() && key == "Size") {
            bool number = false;
            const qint64 size = value.toLongLong(&number);
            entries.back().size = number ? size : -1;
        }
    }
    return entries;
}

void ForwardErrorOutput(const QByteArray& output) {
    for (QByteArray line : output.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            AddOutputLine(TextCodec::FromAnsi(line));
    }
}

} // namespace

UploadedArchive::UploadedArchive(QString folder, std::chrono::milliseconds timeout)
    : m_folder(std::move(folder)), m_timeout(timeout) {}

QString UploadedArchive::ArchivePath() const {
    return QDir(m_folder).filePath(kArchive);
}

bool UploadedArchive::SaveProjectAs(const QString& target) const {
    const std::optional<qint64> listedSize = ListedProjectFileSize();
    if (!listedSize)
        return false;
    // Whatever the archiver makes of the entry stays in a folder of this upload, which goes with it.
    const QTemporaryDir scratch(QDir(m_folder).filePath(QStringLiteral("unpacked-XXXXXX")));
    if (!scratch.isValid())
        return false;
    QBuffer report;
    report.open(QIODevice::WriteOnly);
    if (!RunArchiver({QStringLiteral("x"), ArchivePath(), QStringLiteral("-p") + ArchivePassword(),
                      QStringLiteral("-o") + scratch.path(), kProjectFile},
                     report, kLargestReport, *listedSize))
        return false;
    UnpackedProjectFile unpacked(QDir(scratch.path()).filePath(kProjectFile), *listedSize);
    return unpacked.IsProjectFile() &&
           SaveFile::Write(target, [&unpacked](QIODevice& file) { return unpacked.CopyTo(file); });
}

std::optional<qint64> UploadedArchive::ListedProjectFileSize() const {
    QBuffer listing;
    listing.open(QIODevice::WriteOnly);
    // A listing writes no file.
    if (!RunArchiver({QStringLiteral("l"), QStringLiteral("-slt"), ArchivePath(),
                      QStringLiteral("-p") + ArchivePassword(), kProjectFile},
                     listing, kLargestReport, 0))
        return std::nullopt;
    // The name as a filter also takes what lies below a folder of that name; only the one file may answer it.
    const std::vector<ListedEntry> entries = ListedEntries(listing.data());
    if (entries.size() != 1)
        return std::nullopt;
    const ListedEntry& entry = entries.front();
    if (entry.path != kProjectFile.toLatin1() || entry.size < 0 || entry.size > kLargestProjectFile)
        return std::nullopt;
    return entry.size;
}

bool UploadedArchive::RunArchiver(const QStringList& arguments, QIODevice& output, qint64 maxOutput,
                                  qint64 maxFileSize) const {
    QProcess archiver;
    archiver.setProgram(ProgramFolder::File(QStringLiteral("z")));
    archiver.setArguments(arguments);
    archiver.setWorkingDirectory(m_folder);
    archiver.setStandardInputFile(QProcess::nullDevice());
    // A file that grows past the limit ends the archiver with SIGXFSZ; pipes are not files. An archiver that
    // could not be held to it does not run.
    archiver.setChildProcessModifier([maxFileSize] {
        const rlimit limit{rlim_t(maxFileSize), rlim_t(maxFileSize)};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(127);
    });
    archiver.start();
    if (!archiver.waitForStarted())
        return false;
    const QDeadlineTimer deadline(m_timeout);
    qint64 taken = 0;
    bool kept = true;
    for (;;) {
        const QByteArray chunk = archiver.readAllStandardOutput();
        taken += chunk.size();
        kept = taken <= maxOutput && output.write(chunk) == chunk.size();
        if (!kept || archiver.state() == QProcess::NotRunning || deadline.hasExpired())
            break;
        // An archiver that closed its output without ending is waited for, not polled.
        if (!archiver.waitForReadyRead(int(deadline.remainingTime())) && archiver.state() != QProcess::NotRunning)
            archiver.waitForFinished(int(deadline.remainingTime()));
    }
    const bool finished = archiver.state() == QProcess::NotRunning;
    if (!finished) {
        archiver.kill();
        archiver.waitForFinished();
    }
    ForwardErrorOutput(archiver.readAllStandardError());
    return kept && finished && archiver.exitStatus() == QProcess::NormalExit && archiver.exitCode() == 0;
}
