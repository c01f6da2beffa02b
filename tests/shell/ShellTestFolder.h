#pragma once
#include "platform/ProgramFolder.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <optional>

// A program folder of a test's own, with the built resource libraries linked in on request, and a folder
// for the per-user registry key beside it.
class ShellTestFolder {
public:
    ShellTestFolder();

    QString Path() const { return m_dir.path(); }
    QString RegistryBase() const { return m_dir.filePath(QStringLiteral("registry")); }
    QString ConfigPath() const { return m_dir.filePath(QStringLiteral("config.ini")); }

    // Links res/lib<name>.so to the built library.
    void AddLibrary(const QString& name, const QString& builtPath);
    void AddPelmira();
    void AddDovatel();
    // Links every entry of the source tree's catalog folder beside the program.
    void AddCatalog();

    void WriteFile(const QString& relative, const QByteArray& bytes) const;
    QByteArray ReadFile(const QString& relative) const;
    // Writes config.ini with the given LANG line, or without one.
    void WriteConfig(const std::optional<QString>& langValue) const;

private:
    QTemporaryDir m_dir;
    ProgramFolder::ScopedOverride m_override;
};
