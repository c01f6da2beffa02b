#pragma once
#include <QString>
#include <chrono>

// The project archive an upload received, "z.zip" in a private folder of the road. The program folder's
// archiver "z" unpacks it there with the archive password; only the entry "z.szp" at the archive's top is
// unpacked and it is used only as a regular file, so nothing the peer names reaches another place.
class UploadedArchive {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout = std::chrono::minutes(2);

    explicit UploadedArchive(QString folder, std::chrono::milliseconds timeout = kDefaultTimeout);

    QString ArchivePath() const;
    // Unpacks the project file and saves it as `target`, replacing the file there only when the whole copy was
    // written. False when the archiver is missing, fails or runs past the time-out (it is killed), the archive
    // holds no regular "z.szp", the project file is larger than a project file may be (the archiver writes no
    // more than that), or the copy fails; `target` is then as it was. The archiver's error output goes
    // to the build output; its standard output and its command line, which carries the password, go nowhere.
    bool SaveProjectAs(const QString& target) const;

private:
    bool RunArchiver() const;

    QString m_folder;
    std::chrono::milliseconds m_timeout;
};
