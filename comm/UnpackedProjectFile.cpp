/*
 * Opens an unpacked file, makes its checks on the descriptor itself, then hands the descriptor to
 * QFile, which closes it from then on. A file that fails any check leaves the QFile closed, and
 * CopyTo then refuses it.
 */
#include "comm/UnpackedProjectFile.h"

#include "project/ProjectFileSignature.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

UnpackedProjectFile::UnpackedProjectFile(const QString& path, qint64 listedSize) : m_size(listedSize) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return;
    struct stat info {};
    // A second link would make the file another's as well.
    const bool own = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1 && info.st_size == m_size;
    // When QFile takes the descriptor it owns it; only on a failed check or open is it closed
    // here.
    if (!own || !m_file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return;
    }
    if (!ProjectFileSignature::Opens(m_file.peek(ProjectFileSignature::kLongestStored)))
        m_file.close();
}

bool UnpackedProjectFile::CopyTo(QIODevice& device) {
    if (!m_file.isOpen())
        return false;
    constexpr qint64 kChunk = 64 * 1024;
    QByteArray chunk(kChunk, Qt::Uninitialized);
    qint64 copied = 0;
    // One byte past the listed size is asked for: a file longer than listed is refused.
    for (;;) {
        // Example: with a listed size of 100 and 100 bytes copied, one more byte is asked for, and
        // receiving it pushes copied past the size.
        const qint64 read = m_file.read(chunk.data(), std::min(kChunk, m_size + 1 - copied));
        if (read < 0)
            return false;
        if (read == 0)
            return copied == m_size;
        copied += read;
        // A short write to the device fails the copy as well.
        if (copied > m_size || device.write(chunk.constData(), read) != read)
            return false;
    }
}
