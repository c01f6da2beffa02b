#pragma once
#include <QFile>

class QIODevice;

// The project file an upload's archiver unpacked into the upload's scratch folder, taken only as the bytes of one
// regular file entry: a regular file of one link (opened without following a link or waiting on a FIFO),
// exactly as large as the archive listed it, that begins with a project file's signature.
class UnpackedProjectFile {
public:
    UnpackedProjectFile(const QString& path, qint64 listedSize);

    // Whether the file is all of the above.
    bool IsProjectFile() const { return m_file.isOpen(); }
    // Copies the whole file to `device`; false unless exactly the listed size was read and written.
    bool CopyTo(QIODevice& device);

private:
    QFile m_file;
    qint64 m_size;
};
