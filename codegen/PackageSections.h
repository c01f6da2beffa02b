#pragma once
#include "project/PackageHeader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Appending the sections of a download package being written. `package` holds the file as far as it is written,
// head included, so a section's offset is its size before the append; each section is padded with zero bytes to
// a multiple of 4 and the slot's sum counts the data without the padding.

// The firmware head in front of a firmware image; its 16-bit value at byte 8 is the version.
inline constexpr int kFirmwareHeadLength = 16;

void AppendSection(QByteArrayView data, QByteArray& package, PackageSlot& slot);

// Appends a whole file as one section. A file that cannot be read (or is no regular file) is shown in a message
// box; an empty file fails without one.
bool AppendWholeFile(const QString& path, QByteArray& package, PackageSlot& slot);

// Appends a firmware file without its head and sets the slot's version from the head. A file that cannot be
// read, or is shorter than its head, is shown in a message box naming it.
bool AppendPackageFile(const QString& path, QByteArray& package, PackageSlot& slot);

// The message box for a file the package cannot use: the file's path and the reason.
void ShowFileError(const QString& path, const QString& reason);
