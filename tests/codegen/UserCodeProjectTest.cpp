/*
 * Tests how user C files and user instructions are read from hand-built project files of versions
 * 5 to 10, and the type registration that reading triggers. ProjectFile assembles the archive
 * bytes around a C file section from UserHSection and an instruction section from RampSection,
 * adding only the fields each version holds. The fixture's CProjectManager carries the code
 * extension but is not installed, and Read writes the bytes to a temporary file before
 * ReadProjectFile. The tests check the files and instruction read, the entries registered under id
 * 2001, unregistering, writing back, and two threads reading different versions at once.
 */
#include "codegen/CParser.h"
#include "codegen/CodeProjectExtension.h"
#include "platform/ProgramFolder.h"
#include "platform/WorkerThread.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"
#include "tests/codegen/PelmiraStrings.h"
#include "tests/codegen/UserInstFixtures.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/ScriptedPrompts.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include "tests/support/TestPaths.h"

using namespace UserInstFixtures;
using ArchiveBytes::Int32;
using ArchiveBytes::Unicode;

namespace {

// The shipped model with user-file templates and user-instruction parameter templates.
constexpr qint32 kModelId = 3360;
// Two zero bytes, a 16-bit count of zero.
const QByteArray kWordCount0("\0\0", 2);

// Little-endian 16-bit value: Word(0x1234) gives the bytes 0x34, 0x12.
QByteArray Word(quint16 value) {
    return QByteArray(1, char(value & 0xff)) + char(value >> 8);
}

// A marker word, a zero word, the name's length as a word, then the name without a terminator. For
// example, "CUserInst" gives six header bytes followed by nine name bytes.
QByteArray NewClass(const char* name) {
    return Word(0xffff) + Word(0) + Word(quint16(qstrlen(name))) + QByteArray(name);
}

// A project file of `version` with no units, symbols or watch rows, the given C file section and, from version
// 6 on, the given user-instruction section.
QByteArray ProjectFile(qint32 version, const QByteArray& codeFiles, const QByteArray& userInsts) {
    // The header bytes, then the version and the model id as 32-bit values. The test model's id is
    // written into every file.
    QByteArray file = QByteArray::fromHex("fffeff013100") + Int32(version) + Int32(kModelId);
    if (version >= 8)
        file += Int32(1) + Word(1) + Unicode("") + Unicode("592613") + Int32(0);
    // Two zero counts come before the C file section. The 1024-byte block that follows has its
    // first byte set to 1 and the rest zero.
    file += kWordCount0 + kWordCount0 + codeFiles;
    QByteArray block(1024, '\0');
    block[0] = 1;
    file += block + Int32(0) + Int32(0);
    // Each later version appends its own fields, so the gates must stay in this order to match the
    // reader.
    if (version >= 3)
        file += kWordCount0;
    if (version >= 4)
        file += Int32(0) + Int32(0);
    if (version >= 6)
        file += userInsts;
    return file;
}

// One C file "USER.H" stored as a header (class 1, object 2); before version 6 without its kind.
QByteArray UserHSection(qint32 version) {
    QByteArray section = Word(1) + NewClass("CCodeProg") + Unicode("USER.H");
    if (version >= 6)
        section += Int32(2);
    // The 3 is the length of the three source bytes that follow. The kind word before it is
    // written only from version 6.
    return section + Int32(3) + QByteArray("h;\n");
}

// One instruction "Ramp" with a word input and a dword output, in the layout of `version`; the classes and
// objects before it are the C file's.
QByteArray RampSection(qint32 version, const PasswordVerifier::Block& verifier) {
    // The 2001 is the id that the tests look up in every catalog. The 5 after the function name is
    // the length of "x=1;\n", which follows after the version 9 fields.
    QByteArray section = Word(1) + NewClass("CUserInst") + Unicode("Ramp") + Unicode("") + QByteArray(1, '\1') +
                         Int32(2001) + Unicode(kFunctionName.toLatin1()) + Int32(5);
    // From version 9, two 32-bit values and the 16 verifier bytes, which the test expects back as
    // the instruction's protection.
    if (version >= 9)
        section += Int32(1) + Int32(1) + QByteArray(reinterpret_cast<const char*>(verifier.data()), 16);
    // The test expects widths 16 and 32 and directions 1 and 2 back from these parameter fields.
    // Each parameter gains a comment string only from version 10.
    section += QByteArray("x=1;\n") + Word(2) + NewClass("CUserInstPara") + Int32(1) + Int32(16) + QByteArray(1, '\1') +
               Int32(1);
    if (version >= 10)
        section += Unicode("in");
    // The second parameter starts with this word in place of a second NewClass record for
    // CUserInstPara.
    section += Word(0x8000 | 5) + Int32(1) + Int32(32) + QByteArray(1, '\1') + Int32(2);
    if (version >= 10)
        section += Unicode("out");
    return section;
}

// A project document with the code layers' extension on the built program folder. It is not installed: a read
// takes the format version from the archive's document.
class UserCodeProjectTest : public ::testing::Test {
protected:
    // The extension is set once here; each test's Read then fills it.
    UserCodeProjectTest() {
        document.SetExtension(std::make_unique<CodeProjectExtension>(document));
        extension = static_cast<CodeProjectExtension*>(document.GetExtension());
    }

    bool Read(const QByteArray& bytes) {
        // Every Read overwrites the same p.szp in the temporary folder.
        const QString path = work.filePath(QStringLiteral("p.szp"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        return document.ReadProjectFile(path);
    }
    QStringList FileNames() const {
        QStringList names;
        for (const CCodeProg* prog : extension->GetUserCode().CodeProgs().Files())
            names << QStringLiteral("%1:%2").arg(prog->GetName()).arg(prog->GetKind());
        return names;
    }

    const PelmiraStrings strings;
    const ProgramFolder::ScopedOverride programFolder{TestPaths::BuiltProgram()};
    QTemporaryDir work;
    CProjectManager document;
    CodeProjectExtension* extension = nullptr;
};

class UserInstVersionTest : public UserCodeProjectTest, public ::testing::WithParamInterface<qint32> {};

} // namespace

// Runs once for each version given to INSTANTIATE_TEST_SUITE_P below.
TEST_P(UserInstVersionTest, ReadsTheFieldsItsVersionHoldsAndRegistersTheInstruction) {
    const qint32 version = GetParam();
    const PasswordVerifier::Block verifier = PasswordVerifier::Make(QStringLiteral("pw"));
    ASSERT_TRUE(Read(ProjectFile(version, UserHSection(version), RampSection(version, verifier))));

    // USER.C is not in the bytes; the read adds it after the stored header.
    EXPECT_EQ(FileNames(), (QStringList{QStringLiteral("USER.H:2"), QStringLiteral("USER.C:1")}));
    // Adding USER.C during the read does not mark the document as modified.
    EXPECT_FALSE(document.IsModified());
    const CUserInstCollection& insts = extension->GetUserCode().UserInsts();
    ASSERT_EQ(insts.Insts().GetCount(), 1);
    const CUserInst* ramp = insts.Insts().GetHead();
    EXPECT_EQ(ramp->IsProtected(), version >= 9);
    // Before version 9 no verifier is stored, and the instruction holds a default Block.
    EXPECT_EQ(ramp->GetVerifier(), version >= 9 ? verifier : PasswordVerifier::Block{});
    EXPECT_EQ(ramp->Source().Bytes(), QByteArray("x=1;\n"));
    ASSERT_EQ(ramp->GetParams().GetCount(), 2);
    EXPECT_EQ(ramp->GetParams().GetTail()->Comment, version >= 10 ? QStringLiteral("out") : QString());

    const CConfigCollection& catalogs = document.GetConfigCollection();
    // Reading alone registers the ladder node type, the instruction type and the model under 2001.
    const CLadderNodeType* nodeType = catalogs.LadderNodeTypeTable.FindLadderNodeType(2001);
    ASSERT_NE(nodeType, nullptr);
    EXPECT_EQ(nodeType->Name, QStringLiteral("Ramp"));
    EXPECT_EQ(nodeType->Category, QStringLiteral("UserInstNode"));
    EXPECT_EQ(nodeType->WireType, 2);
    ASSERT_EQ(nodeType->Params.size(), 2u);
    EXPECT_EQ(nodeType->Params[0]->Direction, 1);
    EXPECT_EQ(nodeType->Params[0]->DataWidth, 16);
    EXPECT_FALSE(nodeType->Params[0]->AddrTypes.empty());
    EXPECT_EQ(nodeType->Params[1]->Direction, 2);
    EXPECT_EQ(nodeType->Params[1]->DataWidth, 32);
    EXPECT_EQ(nodeType->Params[1]->DataType, 1);
    // The ladder parameter's name is the stored comment, so it is empty before version 10.
    EXPECT_EQ(nodeType->Params[1]->Name, ramp->GetParams().GetTail()->Comment);
    const CInstType* instType = catalogs.InstTypeTable.FindInstType(2001);
    ASSERT_NE(instType, nullptr);
    EXPECT_EQ(instType->Function, kFunctionName);
    EXPECT_TRUE(instType->Pulse);
    EXPECT_EQ(instType->Params.size(), 2u);
    const CLadderNodeModel* model = extension->GetModelCollection().FindModel(2001);
    EXPECT_EQ(model->GetNodeTypeId(), 2001);
    EXPECT_EQ(model->GetName(), QStringLiteral("Ramp"));
}

// The lambda names each instance v8, v9 or v10.
INSTANTIATE_TEST_SUITE_P(Versions, UserInstVersionTest, ::testing::Values(8, 9, 10),
                         [](const auto& info) { return "v" + std::to_string(info.param); });

TEST_F(UserCodeProjectTest, ARegisteredInstructionParsesAsAnInstruction) {
    ASSERT_TRUE(Read(ProjectFile(10, UserHSection(10), RampSection(10, {}))));
    // The parser recognises "Ramp" only through the instruction type that the read registered.
    CParser parser(QStringLiteral("Ramp D0 D1\n"), document.GetConfigCollection().InstTypeTable);
    const IlStatement* statement = parser.ParseStatements();
    ASSERT_NE(statement, nullptr);
    EXPECT_EQ(statement->Kind, IlStatement::Instruction);
    EXPECT_EQ(statement->Code, 2001);
    ASSERT_NE(statement->FirstChild, nullptr);
    EXPECT_EQ(statement->FirstChild->Text, QStringLiteral("D0"));
    ASSERT_NE(statement->FirstChild->Next, nullptr);
    EXPECT_EQ(statement->FirstChild->Next->Text, QStringLiteral("D1"));
}

TEST_F(UserCodeProjectTest, UnregisteringTakesOutOnlyTheInstructionsOwnEntries) {
    ASSERT_TRUE(Read(ProjectFile(10, UserHSection(10), RampSection(10, {}))));
    CConfigCollection& catalogs = document.GetConfigCollection();
    const int nodeTypes = catalogs.LadderNodeTypeTable.GetCount();
    const int instTypes = catalogs.InstTypeTable.GetCount();
    const CUserInst* ramp = extension->GetUserCode().UserInsts().Insts().GetHead();

    // Unregistering removes exactly one entry from each table and leaves the model entry in place,
    // pointing at another node type. Registering again restores all three.
    EXPECT_TRUE(ramp->UnregisterTypes(extension->GetTypeTables()));
    EXPECT_EQ(catalogs.LadderNodeTypeTable.FindLadderNodeType(2001), nullptr);
    EXPECT_EQ(catalogs.InstTypeTable.FindInstType(2001), nullptr);
    EXPECT_NE(extension->GetModelCollection().FindModel(2001)->GetNodeTypeId(), 2001);
    EXPECT_EQ(catalogs.LadderNodeTypeTable.GetCount(), nodeTypes - 1);
    EXPECT_EQ(catalogs.InstTypeTable.GetCount(), instTypes - 1);

    EXPECT_TRUE(ramp->RegisterTypes(extension->GetTypeTables()));
    EXPECT_EQ(catalogs.InstTypeTable.FindInstType(2001)->Name, QStringLiteral("Ramp"));
    EXPECT_EQ(extension->GetModelCollection().FindModel(2001)->GetNodeTypeId(), 2001);
}

TEST_F(UserCodeProjectTest, AnInstructionWithAnIdOutsideTheUserRangeLeavesTheBuiltInTypesAlone) {
    ASSERT_TRUE(Read(ProjectFile(10, UserHSection(10), RampSection(10, {}))));
    CConfigCollection& catalogs = document.GetConfigCollection();
    const CInstType* builtIn = catalogs.InstTypeTable.FindInstType(1);
    ASSERT_NE(builtIn, nullptr);
    // Id 1 is also a built-in instruction. Registering and unregistering this instruction report
    // success but leave the built-in instruction type, node type and model as they were.
    const auto stray = MakeInst(QStringLiteral("Stray"), 1);
    EXPECT_TRUE(stray->RegisterTypes(extension->GetTypeTables()));
    EXPECT_TRUE(stray->UnregisterTypes(extension->GetTypeTables()));
    EXPECT_EQ(catalogs.InstTypeTable.FindInstType(1), builtIn);
    EXPECT_NE(catalogs.LadderNodeTypeTable.FindLadderNodeType(1), nullptr);
    EXPECT_EQ(extension->GetModelCollection().FindModel(1)->GetNodeTypeId(), 1);
}

TEST_F(UserCodeProjectTest, BeforeVersionSixAStoredHeaderBecomesASourceFile) {
    // Version 5 stores no kind, so the stored USER.H is read as the source "USER.H.c" beside a
    // header USER.H and the template USER.C.
    ASSERT_TRUE(Read(ProjectFile(5, UserHSection(5), {})));
    EXPECT_EQ(FileNames(),
              (QStringList{QStringLiteral("USER.H.c:1"), QStringLiteral("USER.H:2"), QStringLiteral("USER.C:1")}));
    // The model's template is found under the overridden program folder.
    QFile userC(ProgramFolder::File(QStringLiteral("QL5-40MT/template/USER.C")));
    ASSERT_TRUE(userC.open(QIODevice::ReadOnly));
    EXPECT_EQ(extension->GetUserCode().CodeProgs().FindByName(QStringLiteral("USER.C"))->Source().Bytes(),
              userC.readAll());
}

TEST_F(UserCodeProjectTest, AFileHoldingAnUnsafeNameIsRefusedAndLeavesTheProjectEmpty) {
    ScriptedPrompts prompts;
    prompts.AnswerMessageBox(IDOK);
    QByteArray section = RampSection(10, {});
    // Renaming the instruction to "../x" makes the read fail. It shows one message box, answered
    // with OK, and leaves both lists empty.
    section.replace(Unicode("Ramp"), Unicode("../x"));
    EXPECT_FALSE(Read(ProjectFile(10, UserHSection(10), section)));
    EXPECT_EQ(prompts.Shown().size(), 1);
    EXPECT_TRUE(extension->GetUserCode().CodeProgs().Files().IsEmpty());
    EXPECT_TRUE(extension->GetUserCode().UserInsts().Insts().IsEmpty());
}

TEST_F(UserCodeProjectTest, AWrittenProjectReadsBackWithItsFilesAndInstructions) {
    ASSERT_TRUE(Read(ProjectFile(10, UserHSection(10), RampSection(10, {}))));
    const QString path = work.filePath(QStringLiteral("copy.szp"));
    ASSERT_TRUE(document.WriteProjectFile(path));

    // A fresh manager reads the written file, so the counts and the "in" comment come from the
    // write and not from the first read.
    CProjectManager reader;
    reader.SetExtension(std::make_unique<CodeProjectExtension>(reader));
    ASSERT_TRUE(reader.ReadProjectFile(path));
    auto* read = static_cast<CodeProjectExtension*>(reader.GetExtension());
    EXPECT_EQ(read->GetUserCode().CodeProgs().Files().GetCount(), 2);
    ASSERT_EQ(read->GetUserCode().UserInsts().Insts().GetCount(), 1);
    EXPECT_EQ(read->GetUserCode().UserInsts().Insts().GetHead()->GetParams().GetHead()->Comment, QStringLiteral("in"));
    EXPECT_NE(reader.GetConfigCollection().InstTypeTable.FindInstType(2001), nullptr);
}

TEST_F(UserCodeProjectTest, TwoDocumentsReadSideBySideEachInItsFilesVersion) {
    const PasswordVerifier::Block verifier = PasswordVerifier::Make(QStringLiteral("pw"));
    struct Side {
        qint32 version;
        QString path;
        // Both flags are AND-accumulated over ten reads, so any single failure stays recorded.
        bool allRead = true;
        bool allProtectedAsTheirVersion = true;
    };
    Side sides[] = {{8, work.filePath(QStringLiteral("v8.szp"))}, {10, work.filePath(QStringLiteral("v10.szp"))}};
    for (Side& side : sides) {
        QFile file(side.path);
        const QByteArray bytes =
            ProjectFile(side.version, UserHSection(side.version), RampSection(side.version, verifier));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    // An import or an upload check reads beside the open project: the installed document has the current version
    // and has nothing to say about the files read.
    const ProjectManagerScope openProject(&document);
    // A refused read would show its message from the worker: the joins answer it, so a failure cannot hang.
    WorkerThread readers[2];
    // Each worker captures only its own Side by reference, so the two threads never write the same
    // flags.
    for (int r = 0; r < 2; ++r) {
        Side& side = sides[r];
        readers[r].Start([&side] {
            for (int i = 0; i < 10; ++i) {
                CProjectManager reader;
                reader.SetExtension(std::make_unique<CodeProjectExtension>(reader));
                // Each read takes its format version from its own file, even though the installed
                // document has the current version.
                side.allRead = side.allRead && reader.ReadProjectFile(side.path);
                auto* read = static_cast<CodeProjectExtension*>(reader.GetExtension());
                const CObjectList<CUserInst>& insts = read->GetUserCode().UserInsts().Insts();
                side.allProtectedAsTheirVersion = side.allProtectedAsTheirVersion && insts.GetCount() == 1 &&
                                                  insts.GetHead()->IsProtected() == (side.version >= 9);
            }
        });
    }
    // Both joins finish before any flag is read.
    for (WorkerThread& reader : readers)
        reader.Join();
    for (const Side& side : sides) {
        EXPECT_TRUE(side.allRead) << side.version;
        EXPECT_TRUE(side.allProtectedAsTheirVersion) << side.version;
    }
}
