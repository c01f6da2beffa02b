#pragma once
#include <QString>

// File-dialog filters and names as the Windows dialogs treat them.
namespace FileFilter {

// "Desc (*.a;*.b)|*.a;*.b|All Files (*.*)|*.*||" -> "Desc (*.a *.b);;All Files (*)". The pattern column
// decides what is listed; "*.*" means every file. A filter without '|' is taken to be in Qt's form already.
QString ToQt(const QString& filter);

// Appends "." + extension when the file name has no extension of its own.
QString WithDefaultExtension(const QString& path, const QString& extension);

} // namespace FileFilter
