/*
 * Answers ElfFile's questions by running binutils' readelf and nm on the file and parsing their
 * text output. Each query first checks the four-byte ELF magic, so a file that is not ELF gives an
 * empty list and no tool is run. DynamicValues gathers the bracketed values of readelf's dynamic
 * section for one tag. SearchFolders joins the RPATH and RUNPATH values, split at colons, and
 * DefinedSymbols keeps the name column of nm's listing.
 */
#include "tests/support/ElfFile.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The tool's standard output in the C locale; the test fails when the tool cannot run.
QString ToolOutput(const QString& tool, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL=C keeps the tools' wording independent of the user's locale, so the patterns below
    // match.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.start(tool, arguments);
    // Two minutes bound a hung tool. A timeout, crash or nonzero exit fails the test, but whatever
    // output there is still gets returned and parsed.
    const bool finished = process.waitForFinished(120000);
    EXPECT_TRUE(finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        << tool.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The bracketed values of readelf's lines for one dynamic tag ("NEEDED", "RUNPATH", ...).
QStringList DynamicValues(const QString& path, const QString& tag) {
    // Group 1 is the tag name in parentheses and group 2 the text inside the next brackets, as in
    // "(NEEDED)  Shared library: [libc.so.6]".
    static const QRegularExpression line(QStringLiteral(R"(\((\w+)\)\s+[^\[]*\[([^\]]*)\])"));
    QStringList values;
    if (!ElfFile::IsElf(path))
        return values;
    const QString dynamic = ToolOutput(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral("-W"), path});
    for (auto match = line.globalMatch(dynamic); match.hasNext();) {
        const QRegularExpressionMatch entry = match.next();
        if (entry.captured(1) == tag)
            values << entry.captured(2);
    }
    return values;
}

} // namespace

namespace ElfFile {

bool IsElf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArray("\x7f"
                                                                        "ELF");
}

QStringList NeededLibraries(const QString& path) {
    return DynamicValues(path, QStringLiteral("NEEDED"));
}

QStringList SearchFolders(const QString& path) {
    QStringList folders;
    for (const QString& tag : {QStringLiteral("RPATH"), QStringLiteral("RUNPATH")})
        for (const QString& value : DynamicValues(path, tag))
            folders << value.split(u':');
    return folders;
}

QStringList DefinedSymbols(const QString& path) {
    if (!IsElf(path))
        return {};
    const QString table =
        ToolOutput(QStringLiteral("nm"), {QStringLiteral("--defined-only"), QStringLiteral("--demangle"), path});
    QStringList names;
    // section from field 2 onward skips nm's address and type columns and keeps demangled names
    // that contain spaces whole, such as "operator new(unsigned long)".
    for (const QString& line : table.split(u'\n', Qt::SkipEmptyParts))
        names << line.section(u' ', 2);
    return names;
}

} // namespace ElfFile
