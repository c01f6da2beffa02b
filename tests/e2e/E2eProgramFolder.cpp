/*
 * Makes a temporary copy of the built program folder without its top-level executables, together
 * with a work folder. The copy serves as the program folder for as long as the object lives.
 * Paths, reads and writes all resolve inside the temporary directory.
 */
#include "tests/e2e/E2eProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include "tests/support/TestPaths.h"

namespace {

// Top-level files of the built folder that a road does not need: the programs themselves.
bool IsProgram(const QFileInfo& entry) {
    // Executable files with no suffix count as programs, except the one named "z", which is
    // copied.
    return entry.isFile() && entry.isExecutable() && entry.suffix().isEmpty() && entry.fileName() != u"z";
}

void CopyTree(const QString& from, const QString& to) {
    // Hidden entries are included and subfolders are walked, so the copy holds the whole tree.
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        const QString relative = QDir(from).relativeFilePath(entry.filePath());
        // A relative path without '/' is a top-level entry, the only place where programs are
        // skipped.
        if (!relative.contains(u'/') && IsProgram(entry))
            continue;
        const QString target = QDir(to).filePath(relative);
        if (entry.isDir())
            ASSERT_TRUE(QDir().mkpath(target)) << target.toStdString();
        else
            ASSERT_TRUE(QFile::copy(entry.filePath(), target)) << target.toStdString();
    }
}

} // namespace

E2eProgramFolder::E2eProgramFolder() {
    const QString program = m_dir.filePath(QStringLiteral("program"));
    EXPECT_TRUE(QDir().mkpath(program));
    EXPECT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("work"))));
    CopyTree(TestPaths::BuiltProgram(), program);
    // Set only after the copy is complete, so the program folder never points at a partial tree.
    m_override = std::make_unique<ProgramFolder::ScopedOverride>(program);
    // The lines end in CRLF.
    Write(QStringLiteral("config.ini"), "[LANG]\r\nLANG=Pelmira\r\n");
}

QString E2eProgramFolder::Path() const {
    return m_dir.filePath(QStringLiteral("program"));
}

QString E2eProgramFolder::File(const QString& relative) const {
    return Path() + u'/' + relative;
}

QString E2eProgramFolder::RegistryFile() const {
    return RegistryBase() + QStringLiteral("/TessaroCHS/Tessaro.conf");
}

QByteArray E2eProgramFolder::Read(const QString& relative) const {
    return ReadFileBytes(File(relative));
}

void E2eProgramFolder::Write(const QString& relative, const QByteArray& bytes) const {
    WriteFileBytes(File(relative), bytes);
}

QByteArray ReadFileBytes(const QString& path) {
    QFile file(path);
    // A missing or unreadable file gives an empty array, the same result as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    // A short write fails the test, as well as a failed open.
    ASSERT_EQ(file.write(bytes), bytes.size());
}
