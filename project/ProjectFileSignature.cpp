/*
 * Gives the signature text and checks a file head by reading its first archive string, the way the
 * project reader does.
 */
#include "project/ProjectFileSignature.h"

#include "platform/Archive.h"

#include <QBuffer>

namespace ProjectFileSignature {

QString Text() {
    return QStringLiteral("1");
}

bool Opens(QByteArrayView head) {
    QByteArray bytes = head.toByteArray();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        CArchive ar(buffer, CArchive::load);
        // A head the archive cannot read as a string throws CArchiveException, which counts as no
        // signature.
        return ar.ReadString() == Text();
    } catch (const CArchiveException&) {
        return false;
    }
}

} // namespace ProjectFileSignature
