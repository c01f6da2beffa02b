#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

class QFile;
class QIODevice;

// Opening the files the program reads as documents, catalogs and settings. Only a regular file is opened: a
// FIFO, a device or a folder is refused at once, without waiting for a writer, and a file larger than the
// bound its reader sets for its kind is refused before anything is read.
namespace RegularFile {

enum class Status { Opened, Missing, NotRegular, TooLarge, Unreadable };

// Why a file was not opened, for a message.
QString Reason(Status status);

// Opens the file for reading into `file` (closed first); anything but Opened leaves it closed.
Status Open(QFile& file, const QString& path, qint64 maxBytes);

// The whole content of such a file; none when it cannot be opened or read, `status` then says why.
std::optional<QByteArray> Read(const QString& path, qint64 maxBytes, Status* status = nullptr);

// The rest of an open device, read in pieces; none when it holds more than `maxBytes` or fails to read.
std::optional<QByteArray> ReadRest(QIODevice& device, qint64 maxBytes);

} // namespace RegularFile
