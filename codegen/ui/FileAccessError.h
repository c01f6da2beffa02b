#pragma once
#include <QString>

class QFileDevice;

// The message box for a file the user chose but that cannot be read or written: its path and the reason.
void ShowFileAccessError(const QString& path, const QString& reason);
void ShowFileAccessError(const QFileDevice& file);
