/*
 * Tests how default texts for the user files USER.H and USER.C are chosen: DefaultCodeText gives a
 * model's template from the program folder when one exists, else a built-in text, and
 * CCodeProg::InitSource stores that text as the program's source bytes. CCodeProgCollection is
 * then checked for adding missing user files, inserting new programs and finding them by name. The
 * fixture points the program folder at an empty temporary directory, so each fixture test sees
 * only the templates it writes itself.
 */
#include "codegen/DefaultCodeText.h"
#include "codegen/CCodeProg.h"
#include "codegen/CCodeProgCollection.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "tests/support/TestPaths.h"

namespace {

// Compared exactly, so the trailing spaces after the include lines and the three blank lines
// before #endif are part of the expected text.
const QString kUserH = QStringLiteral("#include \"sys_include.h\"   \n"
                                      "#ifndef USER_H  \n"
                                      "#define USER_H  \n"
                                      "//在此添加相关的结构体、函数等相关定义\n"
                                      "void example();//在所有的自定义指令中都能访问到函数example()\n"
                                      "\n\n\n"
                                      "#endif\n");
const QString kUserC = QStringLiteral("#include \"sys_include.h\"   \n"
                                      "#include \"USER.H\"   \n"
                                      "//在此添加函数的实现\n"
                                      "void example()//此处是函数example()的实现\n"
                                      "{\n"
                                      "}\n"
                                      "\n\n");

// Only the name is set; kind and source stay as a new CCodeProg has them.
CCodeProg Named(const QString& name) {
    CCodeProg prog;
    prog.SetName(name);
    return prog;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    // mkpath creates the model's template folder first, since opening a file inside a missing
    // folder fails.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A program folder of its own, with or without model templates.
class DefaultCodeTextTest : public ::testing::Test {
protected:
    QTemporaryDir program;
    // Declared after program, so the temporary directory exists before the override takes its path
    // and is removed only after the override ends.
    ProgramFolder::ScopedOverride folder{program.path()};
};

} // namespace

TEST_F(DefaultCodeTextTest, WithoutTemplatesTheBuiltInTextsAreUsed) {
    EXPECT_EQ(DefaultCodeText(Named(QStringLiteral("USER.H")), QStringLiteral("M1")), kUserH);
    EXPECT_EQ(DefaultCodeText(Named(QStringLiteral("USER.C")), QStringLiteral("M1")), kUserC);
    EXPECT_EQ(DefaultCodeText(Named(QStringLiteral("USER.C")), QString()), kUserC);

    CCodeProg prog = Named(QStringLiteral("USER.C"));
    prog.InitSource(QStringLiteral("M1"));
    // The stored bytes are not UTF-8: the non-ASCII comment lines appear in another multibyte
    // encoding, while the ASCII parts match kUserC.
    EXPECT_EQ(prog.Source().Bytes(), QByteArray("#include \"sys_include.h\"   \n#include \"USER.H\"   \n"
                                                "//\xd4\xda\xb4\xcb\xcc\xed\xbc\xd3\xba\xaf\xca\xfd\xb5\xc4\xca\xb5"
                                                "\xcf\xd6\n"
                                                "void example()//\xb4\xcb\xb4\xa6\xca\xc7\xba\xaf\xca\xfd"
                                                "example()\xb5\xc4\xca\xb5\xcf\xd6\n{\n}\n\n\n"));
}

TEST_F(DefaultCodeTextTest, OnlyTheExactUserNamesHaveADefaultText) {
    // Case variants and longer names get no default text, yet InitSource still marks a source as
    // present, only empty.
    for (const char* name : {"user.h", "USER.c", "main.c", "USER.H.c"}) {
        CCodeProg prog = Named(QString::fromLatin1(name));
        prog.InitSource(QStringLiteral("M1"));
        EXPECT_TRUE(prog.Source().HasSource()) << name;
        EXPECT_EQ(prog.Source().Bytes(), QByteArray()) << name;
    }
}

TEST_F(DefaultCodeTextTest, AModelTemplateIsReadAsAnsiUpToItsFirstNul) {
    // The length 22 is passed so the NUL and the junk after it are written too; the expected text
    // stops at the NUL and keeps the CR LF.
    WriteFile(program.filePath(QStringLiteral("M1/template/USER.H")), QByteArray("// \xb0\xa1\r\nint x;\0junk", 22));
    EXPECT_EQ(DefaultCodeText(Named(QStringLiteral("USER.H")), QStringLiteral("M1")),
              QStringLiteral("// 啊\r\nint x;"));
    // Only USER.H has a template in M1, so USER.C falls back to the built-in text, as does USER.H
    // for M2, which has no folder.
    EXPECT_EQ(DefaultCodeText(Named(QStringLiteral("USER.C")), QStringLiteral("M1")), kUserC);
    EXPECT_EQ(DefaultCodeText(Named(QStringLiteral("USER.H")), QStringLiteral("M2")), kUserH);
}

TEST(DefaultCodeTextShippedTest, TheShippedModelTemplatesAreTakenByteForByte) {
    const ProgramFolder::ScopedOverride folder(TestPaths::BuiltProgram());
    for (const char* name : {"USER.H", "USER.C"}) {
        QFile file(ProgramFolder::File(QStringLiteral("QL5-40MT/template/") + QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        CCodeProg prog = Named(QLatin1String(name));
        prog.InitSource(QStringLiteral("QL5-40MT"));
        // The source must equal the file's raw bytes, with no decoding or line-end change.
        EXPECT_EQ(prog.Source().Bytes(), file.readAll()) << name;
    }
}

TEST_F(DefaultCodeTextTest, CompletionAppendsUserHThenUserCWithTheirTexts) {
    CCodeProgCollection files;
    files.AddMissingUserFiles(QStringLiteral("M1"));
    ASSERT_EQ(files.Files().GetCount(), 2);
    EXPECT_EQ(files.Files().GetAt(0)->GetName(), QStringLiteral("USER.H"));
    EXPECT_EQ(files.Files().GetAt(0)->GetKind(), CCodeProg::HeaderFile);
    EXPECT_EQ(files.Files().GetAt(1)->GetName(), QStringLiteral("USER.C"));
    EXPECT_EQ(files.Files().GetAt(1)->GetKind(), CCodeProg::SourceFile);
    EXPECT_EQ(QString::fromUtf8(files.Files().GetAt(1)->Source().Bytes().left(24)),
              QStringLiteral("#include \"sys_include.h\""));

    // A second completion finds both files already present and adds nothing.
    files.AddMissingUserFiles(QStringLiteral("M1"));
    EXPECT_EQ(files.Files().GetCount(), 2);
}

TEST_F(DefaultCodeTextTest, CompletionMatchesNameAndKindExactly) {
    CCodeProgCollection files;
    CCodeProg* userC = files.NewCodeProg(nullptr);
    userC->SetName(QStringLiteral("USER.C"));
    CCodeProg* lowerH = files.NewCodeProg(nullptr);
    lowerH->SetName(QStringLiteral("user.h"));
    // The lower-case header does not match USER.H exactly, so one USER.H is appended at index 2;
    // the existing USER.C, of the default source kind, counts and stays first.
    lowerH->SetKind(CCodeProg::HeaderFile);

    files.AddMissingUserFiles(QStringLiteral("M1"));
    ASSERT_EQ(files.Files().GetCount(), 3);
    EXPECT_EQ(files.Files().GetAt(2)->GetName(), QStringLiteral("USER.H"));
    EXPECT_EQ(files.Files().GetAt(0), userC);
}

TEST(CCodeProgCollectionTest, NewFilesGoBeforeTheGivenOneOrAtTheEnd) {
    CCodeProgCollection files;
    CCodeProg* first = files.NewCodeProg(nullptr);
    CCodeProg* last = files.NewCodeProg(nullptr);
    // Passing last inserts the new program before it; nullptr appends.
    CCodeProg* middle = files.NewCodeProg(last);
    EXPECT_EQ(middle->GetName(), QStringLiteral("***"));
    EXPECT_EQ(middle->GetKind(), CCodeProg::SourceFile);
    EXPECT_FALSE(middle->Source().HasSource());
    ASSERT_EQ(files.Files().GetCount(), 3);
    EXPECT_EQ(files.Files().GetAt(0), first);
    EXPECT_EQ(files.Files().GetAt(1), middle);
    EXPECT_EQ(files.Files().GetAt(2), last);
}

TEST(CCodeProgCollectionTest, NamesAreFoundExactlyOrIgnoringCase) {
    CCodeProgCollection files;
    CCodeProg* prog = files.NewCodeProg(nullptr);
    prog->SetName(QStringLiteral("USER.C"));
    EXPECT_EQ(files.FindByName(QStringLiteral("USER.C")), prog);
    // Lookup is case-sensitive unless Qt::CaseInsensitive is passed.
    EXPECT_EQ(files.FindByName(QStringLiteral("user.c")), nullptr);
    EXPECT_EQ(files.FindByName(QStringLiteral("user.c"), Qt::CaseInsensitive), prog);
}
