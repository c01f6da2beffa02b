#include "project/base/CMD5Checksum.h"

#include "platform/RegularFile.h"
#include <QCryptographicHash>

#include <QFile>
#include <limits>

QString CMD5Checksum::GetFileDigest(const QString& path) {
    QFile file;
    QCryptographicHash hash(QCryptographicHash::Md5);
    // Read in pieces, so any length will do; a device or FIFO would never end, or never start.
    const bool opened =
        RegularFile::Open(file, path, std::numeric_limits<qint64>::max()) == RegularFile::Status::Opened;
    if (!opened || !hash.addData(&file) || file.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
    return QString::fromLatin1(hash.result().toHex());
}

QString CMD5Checksum::GetDigest(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}
