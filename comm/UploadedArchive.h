#pragma once
#include <QStringList>
#include <chrono>
#include <optional>

class QIODevice;

// The project archive an upload received, "z.zip" in a private folder of the road. The program folder's archiver
// "z" lists and unpacks it with the archive password. Nothing the archiver prints is taken for what the archive
// holds (an archive's comment can pose as entries of the listing): the one entry "z.szp" is unpacked into a
// scratch folder of this upload alone, and only a regular file of its own found there, of the listed size, that
// opens as a project file goes to the chosen file. Nothing the peer names reaches another place, no link is
// followed, no more than the listed size is unpacked and the scratch folder goes afterwards.
class UploadedArchive {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout = std::chrono::minutes(2);

    explicit UploadedArchive(QString folder, std::chrono::milliseconds timeout = kDefaultTimeout);

    QString ArchivePath() const;
    // Unpacks the project file and saves it as `target`, replacing the file there only when the whole project
    // file was written. False, with `target` as it was, when the archiver is missing, fails or runs past the
    // time-out (it is killed), when the listing names anything but one "z.szp" no larger than a project file may
    // be (found before anything is unpacked), when what was unpacked is not that project file, and when the save
    // fails. The archiver's error output goes to the build output; its command line, which carries the password,
    // goes nowhere.
    bool SaveProjectAs(const QString& target) const;

private:
    // The size listed for the one entry of the project file's name within the bound; a filter only.
    std::optional<qint64> ListedProjectFileSize() const;
    // Runs the archiver to its end, its standard output written to `output`; false when it fails, times out,
    // writes more than `maxOutput` bytes or would make a file larger than `maxFileSize` (it is killed then).
    bool RunArchiver(const QStringList& arguments, QIODevice& output, qint64 maxOutput, qint64 maxFileSize) const;

    QString m_folder;
    std::chrono::milliseconds m_timeout;
};
