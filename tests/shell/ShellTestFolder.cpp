/*
 * Builds a temporary folder laid out for the shell tests: a res folder holding plugin libraries
 * linked from the build, links to every catalog entry of the source tree, and files written from
 * bytes. Libraries and catalog are linked, not copied, so the folder follows the current build.
 */
#include "tests/shell/ShellTestFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include "tests/support/TestPaths.h"

// The initializer reads m_dir's path, so m_dir must be declared before m_override in the class.
ShellTestFolder::ShellTestFolder() : m_override(m_dir.path()) {
    QDir(m_dir.path()).mkpath(QStringLiteral("res"));
}

void ShellTestFolder::AddLibrary(const QString& name, const QString& builtPath) {
    ASSERT_TRUE(QFile::exists(builtPath)) << builtPath.toStdString();
    // Each library is linked as res/lib<name>.so; QFile::link fails when that name already exists,
    // so a library can be added once.
    ASSERT_TRUE(QFile::link(builtPath, m_dir.filePath(QStringLiteral("res/lib%1.so").arg(name))));
}

void ShellTestFolder::AddPelmira() {
    AddLibrary(QStringLiteral("Pelmira"), TestPaths::BuiltProgram(u"/res/libPelmira.so"));
}

void ShellTestFolder::AddDovatel() {
    AddLibrary(QStringLiteral("Dovatel"), TestPaths::BuiltProgram(u"/res/libDovatel.so"));
}

void ShellTestFolder::AddCatalog() {
    const QDir catalog(TestPaths::Source(u"/catalog"));
    // Each top-level entry of the source catalog is linked at the folder's root.
    for (const QString& entry : catalog.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        ASSERT_TRUE(QFile::link(catalog.filePath(entry), m_dir.filePath(entry)));
}

void ShellTestFolder::WriteFile(const QString& relative, const QByteArray& bytes) const {
    QFile file(m_dir.filePath(relative));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ShellTestFolder::ReadFile(const QString& relative) const {
    QFile file(m_dir.filePath(relative));
    // A missing or unreadable file reads as an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ShellTestFolder::WriteConfig(const std::optional<QString>& langValue) const {
    // Lines end in CRLF; without a value the LANG section has no entry.
    QByteArray text = "[LANG]\r\n";
    if (langValue)
        text += "LANG=" + langValue->toUtf8() + "\r\n";
    text += "[ItemColor]\r\nSymbleColor=0x8000\r\n";
    WriteFile(QStringLiteral("config.ini"), text);
}
