/*
 * Tests CUserInst and CUserInstCollection. Serialize must round-trip an instruction through
 * CArchive, store a fixed byte layout, and refuse a byte count larger than the stream.
 * ExportSource writes the instruction's C source with its one MacroEntry renamed, or it reports a
 * line through the output sink. Build copies written under a file-size limit must fail and keep
 * the file from before. The password tests check the stored verifier and the error path of a
 * throwing cipher. The collection tests cover the free id range 2001 to 2998 and lookup by id and
 * exact name.
 */
#include "codegen/CUserInst.h"
#include "codegen/CCodeProg.h"
#include "codegen/CUserInstCollection.h"
#include "project/base/CRijndael.h"
#include "project/base/OutputLines.h"
#include "tests/codegen/PelmiraStrings.h"
#include "tests/codegen/UserInstFixtures.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace UserInstFixtures;

namespace {

// EXPECT rather than ASSERT, so a file that cannot be opened records a failure and yields empty
// bytes from readAll.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Throws as a failing cipher would, so that SetPassword takes its error path.
PasswordVerifier::Block FailingCipher(const QString&) {
    throw CRijndael::Error("Object not Initialized");
}

// A build folder and the output lines of one source export.
class ExportSourceTest : public ::testing::Test {
protected:
    // The export goes into the temporary folder, and the file is named after the instruction, here
    // Ramp.c.
    bool Export(const QByteArray& source) {
        inst->Source().SetBytes(source);
        return inst->ExportSource(folder.path());
    }
    QByteArray Written() const { return ReadFile(folder.filePath(QStringLiteral("Ramp.c"))); }

    // The members are built in declaration order, so lines exists before the sink that appends to
    // it, and the sink is destroyed first.
    const PelmiraStrings strings;
    QTemporaryDir folder;
    QStringList lines;
    ScopedOutputLineSink sink{[this](const QString& line) { lines << line; }};
    std::unique_ptr<CUserInst> inst = MakeInst(QStringLiteral("Ramp"));
};

} // namespace

// Only the verifier is stored, not the password: the read copy has the same verifier but an empty
// password.
TEST(CUserInstStreamTest, AProtectedInstructionRoundTripsWithVerifierSourceAndParameters) {
    auto inst = MakeInst(QStringLiteral("Ramp"), 2003);
    inst->SetComment(QStringLiteral("斜坡"));
    inst->SetPulse(true);
    inst->SetProtected(true);
    ASSERT_TRUE(inst->SetPassword(QStringLiteral("secret")));
    inst->Source().SetBytes("void MacroEntry(){}");
    AddPara(*inst, 3, 32, CUserInstPara::InputOutput, QStringLiteral("速度"));

    const QByteArray bytes = ArchiveBytes::Store([&](CArchive& ar) { inst->Serialize(ar); });
    CUserInst read;
    ArchiveBytes::Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetName(), QStringLiteral("Ramp"));
    EXPECT_EQ(read.GetComment(), QStringLiteral("斜坡"));
    EXPECT_TRUE(read.IsPulse());
    EXPECT_EQ(read.GetId(), 2003);
    EXPECT_EQ(read.GetFunctionName(), kFunctionName);
    EXPECT_TRUE(read.IsProtected());
    EXPECT_EQ(read.GetVerifier(), PasswordVerifier::Make(QStringLiteral("secret")));
    EXPECT_TRUE(read.GetPassword().isEmpty());
    EXPECT_EQ(read.Source().Bytes(), QByteArray("void MacroEntry(){}"));
    ASSERT_EQ(read.GetParams().GetCount(), 1);
    const CUserInstPara* para = read.GetParams().GetHead();
    EXPECT_EQ(para->TypeCode, 3);
    EXPECT_EQ(para->Width, 32);
    EXPECT_TRUE(para->Flag);
    EXPECT_EQ(para->Direction, CUserInstPara::InputOutput);
    EXPECT_EQ(para->Comment, QStringLiteral("速度"));
}

TEST(CUserInstStreamTest, AnUnprotectedInstructionWithoutSourceStoresNoVerifierAndCountZero) {
    auto inst = MakeInst(QStringLiteral("A"), 2001);
    // The expected bytes are the name, an empty comment, one zero byte, the id 2001, the function
    // name, and a source byte count of 0, followed by the other fields shown.
    const QByteArray expected = ArchiveBytes::Unicode("A") + ArchiveBytes::Unicode("") + QByteArray(1, '\0') +
                                ArchiveBytes::Int32(2001) + ArchiveBytes::Unicode(kFunctionName.toLatin1()) +
                                ArchiveBytes::Int32(0) + ArchiveBytes::Int32(1) + ArchiveBytes::Int32(0) +
                                QByteArray(2, '\0');
    const QByteArray bytes = ArchiveBytes::Store([&](CArchive& ar) { inst->Serialize(ar); });
    EXPECT_EQ(bytes, expected);

    CUserInst read;
    ArchiveBytes::Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_FALSE(read.Source().HasSource());
    EXPECT_FALSE(read.IsProtected());
}

// The same layout with a byte count of 0x7fffffff but only three bytes after it must throw
// CArchiveException while loading.
TEST(CUserInstStreamTest, AByteCountBeyondTheStreamIsRefused) {
    const QByteArray stored = ArchiveBytes::Unicode("A") + ArchiveBytes::Unicode("") + QByteArray(1, '\0') +
                              ArchiveBytes::Int32(2001) + ArchiveBytes::Unicode(kFunctionName.toLatin1()) +
                              ArchiveBytes::Int32(0x7fffffff) + ArchiveBytes::Int32(1) + ArchiveBytes::Int32(0) +
                              QByteArray("abc", 3);
    CUserInst read;
    EXPECT_THROW(ArchiveBytes::Load(stored, [&](CArchive& ar) { read.Serialize(ar); }), CArchiveException);
}

TEST_F(ExportSourceTest, TheOneEntryIsRenamedToTheFunctionName) {
    // Only the entry's name is replaced. The spacing and the two high bytes in the comment are
    // written back unchanged, and no output line appears.
    EXPECT_TRUE(Export("// \xb0\xa1\nvoid   MacroEntry(u32 en,FAddr *a)\n{}\n"));
    EXPECT_EQ(Written(), "// \xb0\xa1\nvoid   " + kFunctionName.toLatin1() + "(u32 en,FAddr *a)\n{}\n");
    EXPECT_TRUE(lines.isEmpty());
}

TEST_F(ExportSourceTest, AMissingEntryFailsWithItsLineAndAnEmptyFile) {
    // Even on failure the file exists, empty, and exactly one line names the instruction and the
    // entry.
    EXPECT_FALSE(Export("void Entry(u32 en,FAddr *a){}"));
    EXPECT_EQ(Written(), QByteArray());
    EXPECT_EQ(lines, QStringList{QStringLiteral(">>自定义指令Ramp中，未找到函数入口MacroEntry！")});
}

TEST_F(ExportSourceTest, ASecondEntryEvenInACommentFailsWithItsLine) {
    // The entry name is counted wherever it occurs, so an occurrence inside a comment makes two
    // and the export fails.
    EXPECT_FALSE(Export("// MacroEntry is the entry\nvoid MacroEntry(u32 en,FAddr *a){}"));
    EXPECT_EQ(Written(), QByteArray());
    EXPECT_EQ(lines, QStringList{QStringLiteral(">>自定义指令Ramp中，函数入口MacroEntry异常！")});
}

TEST_F(ExportSourceTest, WithoutSourceTheFileIsEmpty) {
    inst->Source().Clear();
    // With no source the export succeeds and writes an empty file.
    EXPECT_TRUE(inst->ExportSource(folder.path()));
    EXPECT_EQ(Written(), QByteArray());
}

TEST_F(ExportSourceTest, AnInstructionNamedAsItsFunctionKeepsItsText) {
    // When the name equals the function name, the file is named after it and the source is written
    // as it is, although it contains no MacroEntry.
    inst->SetName(kFunctionName);
    inst->Source().SetBytes("void Other(void){}");
    EXPECT_TRUE(inst->ExportSource(folder.path()));
    EXPECT_EQ(ReadFile(folder.filePath(kFunctionName + QStringLiteral(".c"))), QByteArray("void Other(void){}"));
}

TEST_F(ExportSourceTest, AFolderThatCannotTakeTheFileFails) {
    inst->Source().SetBytes("void MacroEntry(){}");
    // A folder that does not exist makes the export fail without an output line.
    EXPECT_FALSE(inst->ExportSource(folder.filePath(QStringLiteral("missing"))));
    EXPECT_TRUE(lines.isEmpty());
}

// The build copies of user C files and instruction sources on a disk that fills up.
TEST(BuildCopyWriteTest, AWriterThatDoesNotFitFailsAndKeepsThePreviousCopy) {
    // 16 copies of a 29-byte function give 464 bytes, and the instruction source is 541 bytes.
    // Both exceed the 64-byte limit used below.
    const QByteArray source = QByteArray("void MacroEntry(void)\r\n{\r\n}\r\n").repeated(16);
    CCodeProg prog;
    prog.SetName(QStringLiteral("USER.C"));
    prog.Source().SetBytes(source);
    const std::unique_ptr<CUserInst> inst = MakeInst(QStringLiteral("Ramp"));
    inst->Source().SetBytes("void MacroEntry(void)\r\n{\r\n}\r\n" + QByteArray(512, ' '));

    struct Case {
        const char* writer;
        QString file;
        std::function<bool(const QString& folder)> write;
    };
    const Case cases[] = {
        {"C file", QStringLiteral("USER.C"),
         [&](const QString& folder) { return CCodeProg::WriteCodeFile(folder, prog); }},
        {"instruction source", QStringLiteral("Ramp.c"),
         [&](const QString& folder) { return inst->ExportSource(folder); }},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QByteArray previous = "/* previous build */";
        QFile old(folder.filePath(c.file));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write(previous) == previous.size());
        old.close();
        bool written = true;
        {
            // The limit holds only inside this block, so the reads afterwards are not limited.
            const FileSizeLimit full(64);
            written = c.write(folder.path());
        }
        EXPECT_FALSE(written) << c.writer;
        EXPECT_EQ(ReadFile(folder.filePath(c.file)), previous) << c.writer;
        // Neither writer may leave a partial or extra file next to the previous copy.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{c.file}) << c.writer;
    }
}

TEST(CUserInstPasswordTest, AProtectedInstructionAcceptsOnlyItsPassword) {
    auto inst = MakeInst(QStringLiteral("A"));
    inst->SetProtected(true);
    ASSERT_TRUE(inst->SetPassword(QStringLiteral("pw1")));
    EXPECT_EQ(inst->GetVerifier(), PasswordVerifier::Make(QStringLiteral("pw1")));

    CUserInst copy;
    // The copy comes from the archive, so it knows only the verifier.
    ArchiveBytes::Load(ArchiveBytes::Store([&](CArchive& ar) { inst->Serialize(ar); }),
                       [&](CArchive& ar) { copy.Serialize(ar); });
    // A wrong password leaves the copy's password empty; the right one is then stored.
    EXPECT_FALSE(copy.CheckPassword(QStringLiteral("pw2")));
    EXPECT_TRUE(copy.GetPassword().isEmpty());
    EXPECT_TRUE(copy.CheckPassword(QStringLiteral("pw1")));
    EXPECT_EQ(copy.GetPassword(), QStringLiteral("pw1"));
}

TEST(CUserInstPasswordTest, AnUnprotectedInstructionKeepsItsVerifierAndAcceptsAnything) {
    auto inst = MakeInst(QStringLiteral("A"));
    // Without protection SetPassword succeeds but keeps the empty verifier, and any password is
    // accepted.
    EXPECT_TRUE(inst->SetPassword(QStringLiteral("pw1")));
    EXPECT_EQ(inst->GetVerifier(), PasswordVerifier::Block{});
    EXPECT_TRUE(inst->CheckPassword(QStringLiteral("anything")));
}

TEST(CUserInstPasswordTest, ACipherFailureIsShownAndLeavesTheInstructionUnchanged) {
    ScriptedPrompts prompts;
    // The scripted answer closes the one message box that the cipher failure shows.
    prompts.AnswerMessageBox(IDOK);
    auto inst = MakeInst(QStringLiteral("A"));
    inst->SetProtected(true);
    ASSERT_TRUE(inst->SetPassword(QStringLiteral("old")));

    // After the failure, both the verifier and the password of "old" stay as they were.
    EXPECT_FALSE(inst->SetPassword(QStringLiteral("new"), &FailingCipher));
    EXPECT_EQ(inst->GetVerifier(), PasswordVerifier::Make(QStringLiteral("old")));
    EXPECT_EQ(inst->GetPassword(), QStringLiteral("old"));
    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_EQ(prompts.Shown()[0].text, QStringLiteral("EncryptException"));
}

struct FreeIdCase {
    const char* label;
    std::vector<qint32> ids;
    qint32 next;
};

void PrintTo(const FreeIdCase& c, std::ostream* os) {
    *os << c.label;
}

class GetNextFreeIdTest : public ::testing::TestWithParam<FreeIdCase> {};

// Inclusive on both ends, so IdRange(2001, 2997) holds 997 ids.
std::vector<qint32> IdRange(qint32 first, qint32 last) {
    std::vector<qint32> ids;
    for (qint32 id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

TEST_P(GetNextFreeIdTest, GivesTheSmallestUnusedIdInRange) {
    CUserInstCollection insts;
    // The ids are added in the order given, duplicates included.
    for (qint32 id : GetParam().ids)
        insts.Insts().AddTail(MakeInst(QStringLiteral("I%1").arg(id), id));
    EXPECT_EQ(insts.GetNextFreeId(), GetParam().next);
}

// The expected ids follow from the range 2001 to 2998. An empty list gives 2001, and a gap at 2003
// gives 2003. A duplicate 2001 does not hide the free 2003. Ids outside the range are ignored, and
// all but 2998 taken gives 2998. All 998 ids taken gives -1. The label becomes the test name.
INSTANTIATE_TEST_SUITE_P(Ids, GetNextFreeIdTest,
                         ::testing::Values(FreeIdCase{"empty", {}, 2001}, FreeIdCase{"gap", {2001, 2002, 2004}, 2003},
                                           FreeIdCase{"unordered", {2002, 2001, 2001}, 2003},
                                           FreeIdCase{"outsideRange", {0, 2000, 2999, -1}, 2001},
                                           FreeIdCase{"lastLeft", IdRange(2001, 2997), 2998},
                                           FreeIdCase{"allTaken", IdRange(2001, 2998), -1}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(CUserInstCollectionTest, ANewInstructionGetsTheNextFreeIdOrIsRefusedWhenNoneIsLeft) {
    const PelmiraStrings strings;
    CUserInstCollection insts;
    // The 997 ids leave only 2998 free.
    for (qint32 id = 2001; id <= 2997; ++id)
        insts.Insts().AddTail(MakeInst(QStringLiteral("I%1").arg(id), id));
    CUserInst* added = insts.AddUserInst(MakeInst(QStringLiteral("Last")));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetId(), 2998);

    ScriptedPrompts prompts;
    prompts.AnswerMessageBox(IDOK);
    // The refused instruction is neither added nor findable, and it shows one message box.
    EXPECT_EQ(insts.AddUserInst(MakeInst(QStringLiteral("OneTooMany"))), nullptr);
    EXPECT_EQ(insts.Insts().GetCount(), 998);
    EXPECT_EQ(insts.FindByName(QStringLiteral("OneTooMany")), nullptr);
    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_EQ(prompts.Shown()[0].text, PromptPort::LoadString(764));
    // Checked for emptiness so that the comparison above cannot pass on two empty strings.
    EXPECT_FALSE(prompts.Shown()[0].text.isEmpty());
}

TEST(CUserInstCollectionTest, FindsByIdAndByExactName) {
    CUserInstCollection insts;
    CUserInst* first = insts.Insts().AddTail(MakeInst(QStringLiteral("Ramp"), 2002));
    insts.Insts().AddTail(MakeInst(QStringLiteral("Ramp2"), 2002));
    // With two instructions sharing id 2002, the first one added is found. Name lookup is
    // case-sensitive.
    EXPECT_EQ(insts.FindUserInst(2002), first);
    EXPECT_EQ(insts.FindUserInst(2001), nullptr);
    EXPECT_EQ(insts.FindByName(QStringLiteral("Ramp")), first);
    EXPECT_EQ(insts.FindByName(QStringLiteral("ramp")), nullptr);
}
