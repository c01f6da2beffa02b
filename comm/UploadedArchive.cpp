#include "comm/UploadedArchive.h"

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
#include <vector>

namespace {

const QString kArchive = QStringLiteral("z.zip");
const QString kProjectFile = QStringLiteral("z.szp");
// A project file larger than a project may be is never opened: no more than that is unpacked.
constexpr qint64 kLargestProjectFile = CProjectManager::kLargestProjectFile;
// The listing of the one entry an upload unpacks takes a few hundred bytes.
constexpr qint64 kLargestListing = qint64(64) << 10;

// One entry of the archiver's technical listing (switch -slt).
struct ListedEntry {
    QByteArray path;
    bool folder = false;
    qint64 size = -1;
    QByteArray attributes;
};

// The entries of a technical listing: each begins with its "Path = " line, after the line of dashes that ends the
// description of the archive itself.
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
        } else if (!entries.empty() && key == "Folder") {
            entries.back().folder = value == "+";
        } else if (!entries.empty() && key == "Size") {
            bool number = false;
            const qint64 size = value.toLongLong(&number);
            entries.back().size = number ? size : -1;
        } else if (!entries.empty() && key == "Attributes") {
            entries.back().attributes = value;
        }
    }
    return entries;
}

// A folder shows as the attribute letter D, a link or device as the type of its Unix mode ("drwxr-xr-x",
// "lrwxrwxrwx"); a mode without a type reads "0rw-r--r--".
bool IsRegularFile(const ListedEntry& entry) {
    if (entry.folder)
        return false;
    for (const QByteArray& word : entry.attributes.split(' ')) {
        const bool unixMode = word.size() == 10;
        if (unixMode && word[0] != '-' && word[0] != '0')
            return false;
        if (!unixMode && word.contains('D'))
            return false;
    }
    return true;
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
    if (!HoldsOneProjectFile())
        return false;
    return SaveFile::Write(target, [this](QIODevice& file) {
        return RunArchiver({QStringLiteral("x"), ArchivePath(), QStringLiteral("-p") + ArchivePassword(),
                            QStringLiteral("-so"), kProjectFile},
                           file, kLargestProjectFile);
    });
}

bool UploadedArchive::HoldsOneProjectFile() const {
    QBuffer listing;
    listing.open(QIODevice::WriteOnly);
    if (!RunArchiver({QStringLiteral("l"), QStringLiteral("-slt"), ArchivePath(),
                      QStringLiteral("-p") + ArchivePassword(), kProjectFile},
                     listing, kLargestListing))
        return false;
    // The name as a filter also takes what lies below a folder of that name; only the one file may answer it.
    const std::vector<ListedEntry> entries = ListedEntries(listing.data());
    if (entries.size() != 1)
        return false;
    const ListedEntry& entry = entries.front();
    return entry.path == kProjectFile.toLatin1() && IsRegularFile(entry) && entry.size >= 0 &&
           entry.size <= kLargestProjectFile;
}

bool UploadedArchive::RunArchiver(const QStringList& arguments, QIODevice& output, qint64 maxOutput) const {
    QProcess archiver;
    archiver.setProgram(ProgramFolder::File(QStringLiteral("z")));
    archiver.setArguments(arguments);
    archiver.setWorkingDirectory(m_folder);
    archiver.setStandardInputFile(QProcess::nullDevice());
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
