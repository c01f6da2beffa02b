/*
 * Checks that UserCode::CopyUserSources writes each user file and each user instruction's source
 * into a folder, and that it reports problems as output lines. The fixture fills a UserCode and
 * copies it into a fresh temporary folder. A scoped sink captures every output line the copy
 * emits. Each test then checks three things together: the returned flag, the folder's file list
 * and the captured lines. Files keep their stored names, and an instruction is written as its name
 * plus ".c".
 */
#include "codegen/UserCode.h"
#include "project/base/OutputLines.h"
#include "tests/codegen/PelmiraStrings.h"
#include "tests/codegen/UserInstFixtures.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace UserInstFixtures;

namespace {

// A project's user code, a build folder and the output lines of one copy.
class CopyUserSourcesTest : public ::testing::Test {
protected:
    // Adds a code program of the given kind whose source holds the given bytes.
    void AddFile(const QString& name, qint32 kind, const QByteArray& text) {
        CCodeProg* prog = code.CodeProgs().NewCodeProg(nullptr);
        prog->SetName(name);
        prog->SetKind(kind);
        prog->Source().SetBytes(text);
    }
    // Appends a fixture-made instruction to the project's user instructions and sets its source
    // bytes.
    void AddInst(const QString& name, const QByteArray& text) {
        code.UserInsts().Insts().AddTail(MakeInst(name))->Source().SetBytes(text);
    }
    // Lists only regular files, sorted by name, so comparisons do not depend on directory order;
    // for example, "Ramp.c" sorts before "USER.C".
    QStringList Written() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }

    const PelmiraStrings strings;
    UserCode code;
    QTemporaryDir folder;
    QStringList lines;
    // The sink lives as long as the fixture, so lines from any call in a test land in lines.
    ScopedOutputLineSink sink{[this](const QString& line) { lines << line; }};
};

} // namespace

TEST_F(CopyUserSourcesTest, WritesEveryFileAndInstructionSourceUnderItsStoredName) {
    AddFile(QStringLiteral("USER.H"), CCodeProg::HeaderFile, "h");
    AddFile(QStringLiteral("USER.C"), CCodeProg::SourceFile, "c");
    AddInst(QStringLiteral("Ramp"), "void MacroEntry(){}");
    EXPECT_TRUE(code.CopyUserSources(folder.path()));
    EXPECT_EQ(Written(), (QStringList{QStringLiteral("Ramp.c"), QStringLiteral("USER.C"), QStringLiteral("USER.H")}));
    EXPECT_TRUE(lines.isEmpty());
}

TEST_F(CopyUserSourcesTest, NamesDifferingOnlyInCaseFailBeforeAnythingIsWritten) {
    struct Case {
        const char* file;
        const char* inst;
        const char* clash;
    };
    // Each case clashes only in letter case with "USER.C". The first case adds a second file
    // "user.c". The second adds an instruction "USER", whose output "USER.c" clashes. The expected
    // line names the clashing name, and the folder must stay empty.
    for (const Case& c : {Case{"user.c", "", "user.c"}, Case{"main.c", "USER", "USER.c"}}) {
        // Clears the code and the lines so each case sees only its own files and messages.
        code.Clear();
        AddFile(QStringLiteral("USER.C"), CCodeProg::SourceFile, "c");
        AddFile(QString::fromLatin1(c.file), CCodeProg::SourceFile, "c");
        if (*c.inst)
            AddInst(QString::fromLatin1(c.inst), "void MacroEntry(){}");
        lines.clear();
        EXPECT_FALSE(code.CopyUserSources(folder.path())) << c.clash;
        EXPECT_TRUE(Written().isEmpty()) << c.clash;
        EXPECT_EQ(lines,
                  QStringList{QStringLiteral(">>文件名%1与其他用户文件只有大小写不同！").arg(QLatin1String(c.clash))});
    }
}

// NoEntry's source has no MacroEntry, so the copy fails there. USER.C and NoEntry.c are on disk,
// Ramp.c after it is never written, and exactly one line is reported.
TEST_F(CopyUserSourcesTest, StopsAtTheFirstInstructionThatFails) {
    AddFile(QStringLiteral("USER.C"), CCodeProg::SourceFile, "c");
    AddInst(QStringLiteral("NoEntry"), "void f(){}");
    AddInst(QStringLiteral("Ramp"), "void MacroEntry(){}");
    EXPECT_FALSE(code.CopyUserSources(folder.path()));
    EXPECT_EQ(Written(), (QStringList{QStringLiteral("NoEntry.c"), QStringLiteral("USER.C")}));
    EXPECT_EQ(lines.size(), 1);
}
