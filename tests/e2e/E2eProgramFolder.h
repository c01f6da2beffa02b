#pragma once
#include "platform/ProgramFolder.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// The bytes of a file; empty when it cannot be read.
QByteArray ReadFileBytes(const QString& path);
// Writes the file anew; the test fails when it cannot.
void WriteFileBytes(const QString& path, const QByteArray& bytes);

// A copy of the built program folder (catalogs, tool folders, archiver, resource libraries) in a folder of the
// road's own, made the program folder while it lives, with its own "config.ini", the per-user registry key
// beside it and a work folder for the user's files. The executables stay behind: the roads run the program in
// the test's process.
class E2eProgramFolder {
public:
    E2eProgramFolder();

    QString Path() const;
    QString File(const QString& relative) const;
    QString RegistryBase() const { return m_dir.filePath(QStringLiteral("registry")); }
    // The key file of the Chinese interface.
    QString RegistryFile() const;
    QString WorkPath(const QString& name) const { return m_dir.filePath(QStringLiteral("work/") + name); }

    QByteArray Read(const QString& relative) const;
    void Write(const QString& relative, const QByteArray& bytes) const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ProgramFolder::ScopedOverride> m_override;
};
