#include "project/base/CMD5Checksum.h"

#include <QCryptographicHash>
#include <QFile>

QString CMD5Checksum::GetFileDigest(const QString& path) {
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file) || file.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
    return QString::fromLatin1(hash.result().toHex());
}
