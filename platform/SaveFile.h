#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

// The one way the program writes a file: the content goes to a temporary file beside the target, which replaces
// the target only once every byte has reached the disk. A short write on a full device shows only when the
// data is flushed, so both are checked. On any failure (or an exception from the writer) the old file stays as
// it was and the temporary file is discarded.
namespace SaveFile {

enum class Mode {
    Atomic,
    // In a folder that allows no new file, an existing file is written in place instead.
    AtomicOrInPlace,
};

// `write` puts the content on the device and answers false to give up. False when the file could not be
// written; `error` then says why.
bool Write(const QString& path, const std::function<bool(QIODevice& device)>& write, Mode mode = Mode::Atomic,
           QString* error = nullptr);
// The bytes as they are.
bool WriteBytes(const QString& path, const QByteArray& bytes, Mode mode = Mode::Atomic, QString* error = nullptr);

} // namespace SaveFile
