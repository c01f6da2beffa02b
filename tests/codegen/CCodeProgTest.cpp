/*
 * Tests CCodeProg, a named C source or header file held as raw bytes. It covers FixExtension's
 * naming rule, and Serialize's layout of name, kind, byte count and bytes. It also covers the
 * names and counts a load refuses, and WriteCodeFile writing the bytes into a folder. ArchiveBytes
 * builds the expected stream bytes and runs Serialize in store or load mode.
 */
#include "codegen/CCodeProg.h"
#include "tests/support/ArchiveBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

namespace {

struct ExtensionCase {
    qint32 kind;
    const char* name;
    const char* fixed;
};

// gtest prints a case with this in failure output; an empty name shows as "(empty)" rather than as
// nothing.
void PrintTo(const ExtensionCase& c, std::ostream* os) {
    *os << "kind" << c.kind << "_" << (*c.name ? c.name : "(empty)");
}

class FixExtensionTest : public ::testing::TestWithParam<ExtensionCase> {};

CCodeProg MakeProg(const QString& name, qint32 kind, const QByteArray& bytes) {
    CCodeProg prog;
    prog.SetName(name);
    prog.SetKind(kind);
    prog.Source().SetBytes(bytes);
    return prog;
}

// A failed open is reported with its path, but the empty result is still returned, so the test
// goes on to its comparison.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

} // namespace

// Per the cases, kind 1 appends ".c" and kind 2 ".h" unless the name already ends with it in
// either case. Any other extension is kept, so "a.h" of kind 1 becomes "a.h.c", and an empty name
// becomes just the extension. FixExtension returns true for every case here.
TEST_P(FixExtensionTest, AppendsTheKindsExtensionUnlessPresentInEitherCase) {
    CCodeProg prog;
    prog.SetKind(GetParam().kind);
    prog.SetName(QString::fromUtf8(GetParam().name));
    EXPECT_TRUE(prog.FixExtension());
    EXPECT_EQ(prog.GetName(), QString::fromUtf8(GetParam().fixed));
}

INSTANTIATE_TEST_SUITE_P(Names, FixExtensionTest,
                         ::testing::Values(ExtensionCase{1, "USER.C", "USER.C"}, ExtensionCase{1, "main.c", "main.c"},
                                           ExtensionCase{1, "main", "main.c"}, ExtensionCase{1, "a.h", "a.h.c"},
                                           ExtensionCase{1, "", ".c"}, ExtensionCase{1, "c", "c.c"},
                                           ExtensionCase{2, "USER.H", "USER.H"}, ExtensionCase{2, "io.h", "io.h"},
                                           ExtensionCase{2, "io", "io.h"}, ExtensionCase{2, "io.c", "io.c.h"},
                                           ExtensionCase{2, "h", "h.h"}, ExtensionCase{2, "", ".h"}));

// The stored form is the name as an ArchiveBytes Unicode string, then kind and byte count as
// 32-bit integers, then the bytes unchanged. The embedded NUL shows that the count, not a
// terminator, bounds the text. Loading gives back all three fields.
TEST(CCodeProgStreamTest, WritesNameKindCountAndBytes) {
    CCodeProg prog = MakeProg(QStringLiteral("USER.H"), CCodeProg::HeaderFile, QByteArray("ab\0c", 4));
    const QByteArray bytes = ArchiveBytes::Store([&](CArchive& ar) { prog.Serialize(ar); });
    EXPECT_EQ(bytes, ArchiveBytes::Unicode("USER.H") + ArchiveBytes::Int32(2) + ArchiveBytes::Int32(4) +
                         QByteArray("ab\0c", 4));

    CCodeProg read;
    ArchiveBytes::Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetName(), QStringLiteral("USER.H"));
    EXPECT_EQ(read.GetKind(), CCodeProg::HeaderFile);
    EXPECT_EQ(read.Source().Bytes(), QByteArray("ab\0c", 4));
}

// A count of 0 loads as no source at all. Loading also fixes the extension, so "io" of kind 1
// comes back as "io.c" and is stored again under that name.
TEST(CCodeProgStreamTest, AnEmptyTextLoadsWithoutSourceAndIsWrittenAgainWithCountZero) {
    const QByteArray stored = ArchiveBytes::Unicode("io") + ArchiveBytes::Int32(1) + ArchiveBytes::Int32(0);
    CCodeProg read;
    ArchiveBytes::Load(stored, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_FALSE(read.Source().HasSource());
    EXPECT_EQ(read.GetName(), QStringLiteral("io.c"));
    EXPECT_EQ(ArchiveBytes::Store([&](CArchive& ar) { read.Serialize(ar); }),
              ArchiveBytes::Unicode("io.c") + ArchiveBytes::Int32(1) + ArchiveBytes::Int32(0));
}

// The count -1 cannot be met by the three bytes left, and the load throws CArchiveException.
TEST(CCodeProgStreamTest, AByteCountBeyondTheStreamIsRefused) {
    const QByteArray stored =
        ArchiveBytes::Unicode("a.c") + ArchiveBytes::Int32(1) + ArchiveBytes::Int32(-1) + QByteArray("xyz");
    CCodeProg read;
    EXPECT_THROW(ArchiveBytes::Load(stored, [&](CArchive& ar) { read.Serialize(ar); }), CArchiveException);
}

// A parent reference, either slash, a quote, a tab or a double dot in the name each make the load
// throw with cause BadValue. A load that does not throw is reported as a failure naming the name.
TEST(CCodeProgStreamTest, NamesThatAreNoPlainFileNamesAreRefused) {
    for (const char* name : {"../x.c", "sub/x.c", "sub\\x.c", "a\"b.c", "a'b.c", "a\tb.c", "x..c"}) {
        const QByteArray stored =
            ArchiveBytes::Unicode(name) + ArchiveBytes::Int32(1) + ArchiveBytes::Int32(1) + QByteArray("x");
        CCodeProg read;
        try {
            ArchiveBytes::Load(stored, [&](CArchive& ar) { read.Serialize(ar); });
            ADD_FAILURE() << name << " was accepted";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.GetCause(), CArchiveException::Cause::BadValue) << name;
        }
    }
}

// Two names that differ only in case are written as two files, which needs a case-sensitive file
// system. The bytes, CR LF and non-ASCII ones included, are written unchanged, and a prog without
// source writes an empty file.
TEST(CCodeProgWriteTest, WritesTheStoredBytesUnderTheNamesOwnCase) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const CCodeProg upper = MakeProg(QStringLiteral("USER.C"), CCodeProg::SourceFile, "int a;\r\n\xb0\xa1");
    const CCodeProg lower = MakeProg(QStringLiteral("user.c"), CCodeProg::SourceFile, "int b;");
    CCodeProg empty;
    empty.SetName(QStringLiteral("empty.c"));

    EXPECT_TRUE(CCodeProg::WriteCodeFile(folder.path(), upper));
    EXPECT_TRUE(CCodeProg::WriteCodeFile(folder.path(), lower));
    EXPECT_TRUE(CCodeProg::WriteCodeFile(folder.path(), empty));
    EXPECT_EQ(ReadFile(folder.filePath(QStringLiteral("USER.C"))), QByteArray("int a;\r\n\xb0\xa1"));
    EXPECT_EQ(ReadFile(folder.filePath(QStringLiteral("user.c"))), QByteArray("int b;"));
    EXPECT_EQ(ReadFile(folder.filePath(QStringLiteral("empty.c"))), QByteArray());
}

// Writing into a folder that does not exist fails. A name leading out of the folder also fails,
// and no file is created beside the folder.
TEST(CCodeProgWriteTest, FailsWhenTheFileCannotBeCreated) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const CCodeProg prog = MakeProg(QStringLiteral("a.c"), CCodeProg::SourceFile, "x");
    EXPECT_FALSE(CCodeProg::WriteCodeFile(folder.filePath(QStringLiteral("missing")), prog));
    const CCodeProg escaping = MakeProg(QStringLiteral("../a.c"), CCodeProg::SourceFile, "x");
    EXPECT_FALSE(CCodeProg::WriteCodeFile(folder.path(), escaping));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("../a.c"))));
}
