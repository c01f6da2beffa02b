#include "platform/RegularFile.h"
#include "platform/Prefault.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

QString Reason(Status status) {
    switch (status) {
    case Status::Opened:
        return {};
    case Status::Missing:
        return QStringLiteral("No such file or directory");
    case Status::NotRegular:
        return QStringLiteral("not a regular file");
    case Status::TooLarge:
        return QStringLiteral("too large");
    case Status::Unreadable:
        break;
    }
    return QStringLiteral("cannot be read");
}

Status Open(QFile& file, const QString& path, qint64 maxBytes) {
    file.close();
    file.setFileName(path);
    // Without O_NONBLOCK, opening a FIFO waits for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? Status::Missing : Status::Unreadable;
    struct stat info {};
    Status status = Status::Opened;
    if (::fstat(fd, &info) != 0)
        status = Status::Unreadable;
    else if (!S_ISREG(info.st_mode))
        status = Status::NotRegular;
    else if (info.st_size > maxBytes)
        status = Status::TooLarge;
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 ||
             !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        status = Status::Unreadable;
    if (status != Status::Opened)
        ::close(fd);
    return status;
}

std::optional<QByteArray> ReadRest(QIODevice& device, qint64 maxBytes) {
    // Read up to the bound and one byte, to see whether there is more.
    // A device of known size gets its whole block at once, so that a large file is not copied on each growth;
    // the block has room for the last, empty read that finds the end.
    constexpr qint64 kChunk = 64 * 1024;
    QByteArray bytes;
    if (!device.isSequential() && device.size() > device.pos()) {
        bytes.reserve(qsizetype(std::min(device.size() - device.pos() + kChunk, maxBytes + 1)));
        PrefaultForWrite(bytes.data(), std::size_t(bytes.capacity()));
    }
    while (bytes.size() <= maxBytes) {
        const qsizetype held = bytes.size();
        bytes.resize(held + qsizetype(std::min(kChunk, maxBytes + 1 - held)));
        const qint64 read = device.read(bytes.data() + held, bytes.size() - held);
        bytes.truncate(held + qsizetype(std::max<qint64>(read, 0)));
        if (read <= 0)
            break;
    }
    if (bytes.size() > maxBytes)
        return std::nullopt;
    if (auto* file = qobject_cast<QFileDevice*>(&device); file && file->error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

std::optional<QByteArray> Read(const QString& path, qint64 maxBytes, Status* status) {
    QFile file;
    Status opened = Open(file, path, maxBytes);
    std::optional<QByteArray> bytes;
    if (opened == Status::Opened) {
        // A file that grew since it was opened is refused as well.
        bytes = ReadRest(file, maxBytes);
        if (!bytes)
            opened = file.error() != QFileDevice::NoError ? Status::Unreadable : Status::TooLarge;
    }
    if (status != nullptr)
        *status = opened;
    return bytes;
}

} // namespace RegularFile
