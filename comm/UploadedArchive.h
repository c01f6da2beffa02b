#pragma once
#include <QStringList>
#include <chrono>

class QIODevice;

// The project archive an upload received, "z.zip" in a private folder of the road. The program folder's archiver
// "z" lists and unpacks it with the archive password. Only a regular file "z.szp" at the archive's top is taken,
// and only when nothing else answers to that name (a folder "z.szp" with what it holds); it goes straight to the
// chosen file, so nothing the peer names reaches another place and no more than a project file's bound is written.
class UploadedArchive {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout = std::chrono::minutes(2);

    explicit UploadedArchive(QString folder, std::chrono::milliseconds timeout = kDefaultTimeout);

    QString ArchivePath() const;
    // Unpacks the project file and saves it as `target`, replacing the file there only when the whole project
    // file was written. False, with `target` as it was, when the archiver is missing, fails or runs past the
    // time-out (it is killed), when the archive holds anything but one regular "z.szp" under that name or that
    // file is larger than a project file may be (found before anything is written), and when the save fails.
    // The archiver's error output goes to the build output; its command line, which carries the password, goes
    // nowhere.
    bool SaveProjectAs(const QString& target) const;

private:
    // Whether the archiver lists exactly one entry for the name, a regular file within the bound.
    bool HoldsOneProjectFile() const;
    // Runs the archiver to its end, its standard output written to `output`; false when it fails, times out or
    // writes more than `maxOutput` bytes (it is killed then).
    bool RunArchiver(const QStringList& arguments, QIODevice& output, qint64 maxOutput) const;

    QString m_folder;
    std::chrono::milliseconds m_timeout;
};
