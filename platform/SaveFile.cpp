/*
 * Writes through QSaveFile, which replaces the target only when open, the writer, flush and commit
 * all succeed.
 */
#include "platform/SaveFile.h"

#include <QSaveFile>

namespace SaveFile {

bool Write(const QString& path, const std::function<bool(QIODevice& device)>& write, Mode mode, QString* error) {
    QSaveFile file(path);
    // With the fallback, QSaveFile writes an existing target in place when no temporary file can
    // be made beside it.
    file.setDirectWriteFallback(mode == Mode::AtomicOrInPlace);
    // An exception leaves the file uncommitted, which QSaveFile discards.
    const bool written = file.open(QIODevice::WriteOnly) && write(file) && file.flush() && file.commit();
    if (!written) {
        if (error != nullptr)
            *error = file.errorString();
        file.cancelWriting();
    }
    return written;
}

bool WriteBytes(const QString& path, const QByteArray& bytes, Mode mode, QString* error) {
    return Write(
        path, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); }, mode, error);
}

} // namespace SaveFile
