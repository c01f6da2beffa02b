/*
 * Encodes text to the OEM code page and writes it. It refuses up front when the device is a file
 * that already carries an error.
 */
#include "project/base/OemText.h"

#include "platform/TextCodec.h"

#include <QFileDevice>

bool WriteOemText(const QString& text, QIODevice& file) {
    if (auto* fileDevice = qobject_cast<QFileDevice*>(&file); fileDevice && fileDevice->error() != QFileDevice::NoError)
        return false;
    const QByteArray bytes = TextCodec::ToOem(text);
    // An empty encoding writes nothing and counts as success.
    if (bytes.isEmpty())
        return true;
    return file.write(bytes) == bytes.size();
}
