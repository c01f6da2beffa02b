#pragma once
#include <QIODevice>
#include <QString>

// Writes the text as OEM code page (GBK) bytes, without a terminator, at the device's current position.
// False when not every byte was taken or the file already reports a write error. A buffered file may
// still fail when it is flushed, so writers check the final flush or commit as well.
bool WriteOemText(const QString& text, QIODevice& file);
