/*
 * Formats a fresh random UUID with underscores in place of hyphens and its 16 bytes as
 * hexadecimal. The third group is printed in lower case.
 */
#include "project/base/GuidString.h"

#include <QUuid>

QString MakeGuidString() {
    const QUuid guid = QUuid::createUuid();
    // A null UUID means none could be made, and the empty string reports that.
    if (guid.isNull())
        return {};
    const uchar* d = guid.data4;
    return QString::asprintf("%08X_%04X_%04x_%02X%02X_%02X%02X%02X%02X%02X%02X", guid.data1, guid.data2, guid.data3,
                             d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7]);
}
