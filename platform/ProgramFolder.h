#pragma once
#include <QString>

// The folder of the running executable: catalogs, resources, settings files and tool folders are found
// from it. Tests point it at a folder of their own.
namespace ProgramFolder {

// Absolute path without a trailing separator.
QString Path();
// Path() + "/".
QString PathWithSeparator();
// A file or folder inside the program folder.
QString File(const QString& relative);

void SetOverride(const QString& folder);
void ClearOverride();

// Sets an override for the lifetime of the object and restores the previous one after.
class ScopedOverride {
public:
    explicit ScopedOverride(const QString& folder);
    ~ScopedOverride();
    ScopedOverride(const ScopedOverride&) = delete;
    ScopedOverride& operator=(const ScopedOverride&) = delete;

private:
    QString m_previous;
};

} // namespace ProgramFolder
