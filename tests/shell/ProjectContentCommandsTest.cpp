// The frame's commands on the parts of a project: program units, C files, user instructions and their
// library files, user symbol tables.
#include "codegen/ui/CodeEditorSet.h"
#include "ladder/CLadderNode.h"
#include "ladder/LadderNodeTypes.h"
#include "ladder/NodeTypeIds.h"
#include "shell/ProjectContentCommands.h"
#include "tests/shell/ProjectCommandsFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using enum ProjectContentCommands::Command;
using Folder = CMainFrame::TreeFolder;

class ProjectContentCommandsTest : public ProjectCommandsFixture {
protected:
    // A new project is made first, and its modified flag and the refill record are cleared
    // afterwards, so each test sees only the changes and folder refills its own commands cause.
    void SetUp() override {
        ProjectCommandsFixture::SetUp();
        NewProject();
        Document().SetModified(false);
        frame->refills.clear();
    }

    // Dereferenced without a check, so the frame must already hold a code extension.
    CodeProjectExtension& Code() const { return *frame->GetCodeExtension(); }
    // The live list of user instructions; tests may add to it directly, skipping the type
    // registration that AddUserInst does.
    CObjectList<CUserInst>& Insts() const { return Code().GetUserCode().UserInsts().Insts(); }
    const CObjectList<CSymbolTable>& Tables() const { return Document().GetSymbolTables().GetTables(); }
    // Returns whether the router handled the command id; tests assert this first and then read the
    // outcome from the document and the frame's records.
    bool Run(unsigned id) const { return frame->Router().Execute(id); }

    // A registered user instruction of the project.
    CUserInst* AddUserInst(const QString& name) {
        // No id is set here; tests read back the one the instruction ends with through GetId.
        auto inst = std::make_unique<CUserInst>();
        inst->SetName(name);
        inst->SetFunctionName(QStringLiteral("USER_FUN_0123456789ABCDEF0123456789ABCDEF"));
        inst->InitSource();
        // Ownership moves into the collection, so the pointer it returns is the one kept and
        // registered.
        CUserInst* added = Code().GetUserCode().UserInsts().AddUserInst(std::move(inst));
        // Registering the types is what makes the instruction's node type findable; the deletion
        // test checks that FindLadderNodeType returns null again once the instruction is gone.
        added->RegisterTypes(Code().GetTypeTables());
        return added;
    }
    // Places a node of the type as the whole rung of the unit's first network.
    static void PlaceNode(CLogicProg& unit, int nodeTypeId) {
        // Init runs before the node becomes the whole branch tree of network 0, so the unit must
        // have at least one network.
        auto* node = new CLadderNode(nodeTypeId);
        node->Init();
        unit.GetNetworkAt(0)->GetDiagram().InstallBranchTree(node);
    }
    static int CountNodes(CLogicProg& unit, int nodeTypeId) {
        // The comparison adds 0 or 1 per node, counting matches across every network of the unit.
        int count = 0;
        for (CNetwork* network : unit.GetNetworks())
            for (const CLadderNode* node : network->GetDiagram().GetNodes())
                count += node->GetNodeTypeId() == nodeTypeId;
        return count;
    }
};

// The accepted subroutine takes P1, so the next subroutine dialog is offered P2; the interrupt
// program is offered an empty label.
TEST_F(ProjectContentCommandsTest, InsertedUnitsGetTheirNameAndProposedLabelAfterTheDialog) {
    const struct {
        unsigned command;
        bool ok;
        const char* dialog; // name:label the dialog was run on
    } cases[] = {
        {kInsertSubroutine, true, "子程序:P1"},
        {kInsertInterruptProgram, true, "中断程序:"},
        {kInsertSubroutine, false, "子程序:P2"},
    };
    for (const auto& c : cases) {
        const qsizetype before = Units().GetCount();
        frame->unitDialogAnswer = c.ok;
        // The flag is reset per case, so each case's modified state reflects only its own dialog
        // answer.
        Document().SetModified(false);
        ASSERT_TRUE(Run(c.command));
        EXPECT_EQ(frame->unitDialogs.last(), QString::fromUtf8(c.dialog));
        // A cancelled dialog adds no unit and leaves the document unmodified.
        EXPECT_EQ(Units().GetCount(), before + (c.ok ? 1 : 0)) << c.dialog;
        EXPECT_EQ(Document().IsModified(), c.ok) << c.dialog;
        // ProgramBlocks is refilled even after a cancel.
        EXPECT_EQ(frame->refills.last(), Folder::ProgramBlocks);
    }
    // The cancelled last case added nothing, so the tail is still the interrupt program; a new
    // unit starts with four networks.
    EXPECT_EQ(Units().GetTail()->GetType(), CLogicProg::InterruptProgram);
    EXPECT_EQ(Units().GetTail()->GetNetworkCount(), 4);
}

TEST_F(ProjectContentCommandsTest, MainProgramIsNeverDeletedOtherUnitsGoWithTheirWindows) {
    CLogicProg* main = Units().GetHead();
    CLogicProg* subroutine = Units().GetTail();
    ASSERT_EQ(subroutine->GetType(), CLogicProg::Subroutine);
    frame->OpenProgramUnit(subroutine);

    // With nothing selected the delete command is disabled.
    EXPECT_FALSE(Enabled(kDeleteProgramUnit));
    frame->selection.unit = main;
    // The refusal to delete the main program shows message 597, and this answer closes that
    // message box.
    prompts.AnswerMessageBox(IDOK);
    ASSERT_TRUE(Run(kDeleteProgramUnit));
    EXPECT_EQ(MessageTexts(), QStringList{Text(597)});
    EXPECT_EQ(Units().GetCount(), 2);
    EXPECT_FALSE(Document().IsModified());

    // Its window was opened earlier, so the test can check that deleting the unit closes it.
    frame->selection.unit = subroutine;
    ASSERT_TRUE(Run(kDeleteProgramUnit));
    EXPECT_EQ(Units().GetCount(), 1);
    EXPECT_EQ(Units().GetHead(), main);
    EXPECT_FALSE(frame->windows.contains(subroutine));
    EXPECT_TRUE(Document().IsModified());
    // Exactly one refill: the refused deletion of the main program refilled nothing.
    EXPECT_EQ(frame->refills, QList<Folder>{Folder::ProgramBlocks});
}

TEST_F(ProjectContentCommandsTest, ProtectedUnitPropertiesAskForThePasswordFirst) {
    CLogicProg* unit = Units().GetTail();
    unit->SetProtected(1);
    ASSERT_TRUE(unit->SetPassword(QStringLiteral("abc")));
    frame->selection.unit = unit;

    // Cancelling the password dialog means the properties dialog is never shown and nothing
    // changes.
    prompts.AnswerDialog(IDCANCEL);
    ASSERT_TRUE(Run(kProgramUnitProperties));
    EXPECT_TRUE(frame->unitDialogs.isEmpty());
    EXPECT_FALSE(Document().IsModified());

    // Entering the matching password and clicking the button lets the properties dialog run; with
    // the fixture's default answer its change is kept and marks the document modified.
    prompts.DriveDialog([](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("c1292"))->setText(QStringLiteral("abc"));
        dialog.findChild<QPushButton*>(QStringLiteral("c1"))->click();
    });
    ASSERT_TRUE(Run(kProgramUnitProperties));
    EXPECT_EQ(frame->unitDialogs.size(), 1);
    EXPECT_TRUE(Document().IsModified());
}

TEST_F(ProjectContentCommandsTest, CodeFilesAreAddedBeforeTheSelectedOneAndDeletedWithTheirEditors) {
    CCodeProgCollection& files = Code().GetUserCode().CodeProgs();
    CCodeProg* selected = files.Files().GetHead();
    frame->selection.codeFile = selected;
    // Return accepts the name dialog without a button click, and the header extension is appended
    // to the typed name.
    prompts.DriveDialog([](QDialog& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("c1045"));
        QTest::keyClicks(edit, QStringLiteral("motor"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    ASSERT_TRUE(Run(kAddHeaderFile));
    // The new file is at the head, which shows it went before the selected file that was the head.
    CCodeProg* added = files.Files().GetHead();
    EXPECT_EQ(added->GetName(), QStringLiteral("motor.h"));
    EXPECT_EQ(added->GetKind(), CCodeProg::HeaderFile);
    EXPECT_EQ(*std::next(files.Files().begin()), selected);
    EXPECT_TRUE(Document().IsModified());
    EXPECT_EQ(frame->refills, QList<Folder>{Folder::UserCode});

    // An editor is opened on the file so its deletion can be seen to close it, and the flag is
    // cleared so the deletion alone must set it.
    ASSERT_NE(frame->CodeEditors().Open(*added), nullptr);
    Document().SetModified(false);
    frame->selection.codeFile = added;
    ASSERT_TRUE(Run(kDeleteCodeFile));
    EXPECT_EQ(files.Files().GetHead(), selected);
    EXPECT_EQ(frame->CodeEditors().FindEditor(added), nullptr);
    EXPECT_TRUE(Document().IsModified());
}

TEST_F(ProjectContentCommandsTest, NoFreeUserInstructionIdIsToldBeforeTheDialog) {
    // Every id from UserInstructionFirst to UserInstructionLast inclusive is taken by a bare,
    // unregistered instruction.
    for (qint32 id = NodeTypeId::UserInstructionFirst; id <= NodeTypeId::UserInstructionLast; ++id) {
        auto inst = std::make_unique<CUserInst>();
        inst->SetId(id);
        Insts().AddTail(std::move(inst));
    }
    prompts.AnswerMessageBox(IDOK);
    ASSERT_TRUE(Run(kNewUserInst));
    EXPECT_EQ(MessageTexts(), QStringList{Text(764)});
    // Zero unanswered prompts shows the single queued answer went to message 764 and no dialog was
    // opened.
    EXPECT_EQ(prompts.Unanswered(), 0);
    EXPECT_EQ(Insts().GetCount(), NodeTypeId::UserInstructionLast - NodeTypeId::UserInstructionFirst + 1);
    EXPECT_FALSE(Document().IsModified());
}

TEST_F(ProjectContentCommandsTest, NewUserInstructionGetsTheFirstFreeIdAndItsTypes) {
    // One registered instruction exists already, so the new one gets the next free id, 2002,
    // together with its ladder node type and initial source.
    AddUserInst(QStringLiteral("FIRST"));
    prompts.DriveDialog([](QDialog& dialog) {
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("c1249")), QStringLiteral("FILTER"));
        dialog.findChild<QPushButton*>(QStringLiteral("c1"))->click();
    });
    ASSERT_TRUE(Run(kNewUserInst));
    ASSERT_EQ(Insts().GetCount(), 2);
    CUserInst* inst = Insts().GetTail();
    EXPECT_EQ(inst->GetName(), QStringLiteral("FILTER"));
    EXPECT_EQ(inst->GetId(), 2002);
    EXPECT_FALSE(inst->Source().Bytes().isEmpty());
    EXPECT_NE(FindLadderNodeType(2002), nullptr);
    EXPECT_TRUE(Document().IsModified());
    // Both folders are refilled, the instructions one before the library one.
    EXPECT_EQ(frame->refills, (QList<Folder>{Folder::UserInstructions, Folder::InstructionLibrary}));
}

// The instruction is used once in the main program and open in an editor; it is deleted only after
// the user answers yes.
TEST_F(ProjectContentCommandsTest, DeletingAUsedUserInstructionTakesItsNodesAfterYes) {
    CUserInst* inst = AddUserInst(QStringLiteral("FILTER"));
    const int id = inst->GetId();
    CLogicProg* main = Units().GetHead();
    PlaceNode(*main, id);
    ASSERT_EQ(CountNodes(*main, id), 1);
    ASSERT_NE(frame->CodeEditors().Open(*inst), nullptr);
    frame->selection.userInst = inst;

    // Answering no keeps the instruction, its node and the document unchanged.
    prompts.AnswerMessageBox(IDNO);
    ASSERT_TRUE(Run(kDeleteUserInst));
    EXPECT_EQ(Insts().GetCount(), 1);
    EXPECT_EQ(CountNodes(*main, id), 1);
    EXPECT_FALSE(Document().IsModified());

    prompts.AnswerMessageBox(IDYES);
    ASSERT_TRUE(Run(kDeleteUserInst));
    // Both runs showed message 607, so the question is asked on every deletion attempt.
    EXPECT_EQ(MessageTexts(), (QStringList{Text(607), Text(607)}));
    EXPECT_TRUE(Insts().IsEmpty());
    EXPECT_EQ(CountNodes(*main, id), 0);
    EXPECT_EQ(FindLadderNodeType(id), nullptr);
    EXPECT_TRUE(frame->CodeEditors().Views().isEmpty());
    EXPECT_TRUE(Document().IsModified());
}

TEST_F(ProjectContentCommandsTest, LibraryImportChecksTheFileBeforeTheDialog) {
    // A directory carrying the library extension, which the import must reject like a missing
    // file.
    QDir(work.path()).mkdir(QStringLiteral("folder.uInstlib"));
    const struct {
        const char* name;
        const char* bytes; // null: no file written
        int message;
    } cases[] = {
        {"short.uInstlib", "uInstLi", 613},
        {"other.uInstlib", "uInstLIB and more", 613},
        {"missing.uInstlib", nullptr, 932},
        {"folder.uInstlib", nullptr, 932},
    };
    for (const auto& c : cases) {
        const QString path = Work(QString::fromLatin1(c.name));
        if (c.bytes != nullptr) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        // Each case queues one file path and one message answer; zero unanswered prompts shows the
        // check stopped the command before any dialog.
        prompts.AnswerFileDialog(path);
        prompts.AnswerMessageBox(IDOK);
        ASSERT_TRUE(Run(kImportUserInst));
        // Message 932 takes the path in native separators as its argument; message 613 takes none.
        const QString expected = c.message == 932 ? Text(932).arg(QDir::toNativeSeparators(path)) : Text(613);
        EXPECT_EQ(MessageTexts().last(), expected) << c.name;
        EXPECT_EQ(prompts.Unanswered(), 0) << c.name;
    }
    EXPECT_FALSE(Document().IsModified());
}

TEST_F(ProjectContentCommandsTest, SymbolTableCommandsActOnTheSelectedTable) {
    CSymbolTableCollection& tables = Document().GetSymbolTables();
    CSymbolTable* system = tables.GetTables().GetHead();
    ASSERT_TRUE(system->IsSystem());
    const QString systemName = system->Name();

    // The fixture's name dialog returns tableName; a new table starts with ten entries.
    frame->tableName = QStringLiteral("T");
    ASSERT_TRUE(Run(kNewSymbolTable));
    CSymbolTable* first = tables.GetTables().GetTail();
    EXPECT_EQ(first->Name(), QStringLiteral("T"));
    EXPECT_EQ(first->GetCount(), 10);
    EXPECT_TRUE(Document().IsModified());
    // A second table of the same name "T" is created.
    ASSERT_TRUE(Run(kNewSymbolTable));
    CSymbolTable* second = tables.GetTables().GetTail();

    // Two tables of one name: the selected one goes, with its window.
    Document().SetModified(false);
    frame->selection.symbolTable = second;
    ASSERT_TRUE(Run(kDeleteSymbolTable));
    EXPECT_EQ(tables.GetTables().GetTail(), first);
    // The frame records the symbol table windows it closes.
    EXPECT_EQ(frame->closedTables, QList<CSymbolTable*>{second});
    EXPECT_TRUE(Document().IsModified());

    Document().SetModified(false);
    frame->selection.symbolTable = first;
    frame->tableName = QStringLiteral("U");
    ASSERT_TRUE(Run(kRenameSymbolTable));
    EXPECT_EQ(first->Name(), QStringLiteral("U"));
    EXPECT_TRUE(Document().IsModified());

    // Cancel in the name dialog changes nothing, yet refills the folder.
    Document().SetModified(false);
    const qsizetype count = tables.GetTables().GetCount();
    // An empty name acts as a cancel in the name dialog.
    frame->tableName.clear();
    frame->refills.clear();
    ASSERT_TRUE(Run(kNewSymbolTable));
    EXPECT_EQ(tables.GetTables().GetCount(), count);
    EXPECT_FALSE(Document().IsModified());
    EXPECT_EQ(frame->refills, QList<Folder>{Folder::SymbolTables});

    frame->selection.symbolTable = system;
    // The system table can be neither renamed nor deleted; each refusal shows its own message and
    // needs one answer.
    for (const unsigned command : {kRenameSymbolTable, kDeleteSymbolTable}) {
        prompts.AnswerMessageBox(IDOK);
        ASSERT_TRUE(Run(command));
    }
    EXPECT_EQ(MessageTexts(), (QStringList{Text(608), Text(609)}));
    EXPECT_EQ(tables.GetTables().GetHead(), system);
    EXPECT_EQ(system->Name(), systemName);
    EXPECT_FALSE(Document().IsModified());
}

TEST_F(ProjectContentCommandsTest, CommandsNeedTheirSelection) {
    // These stay enabled with nothing selected, the delete code file command among them.
    const unsigned always[] = {kInsertSubroutine, kInsertInterruptProgram, kAddSourceFile,
                               kAddHeaderFile,    kDeleteCodeFile,         kNewUserInst,
                               kExportUserInst,   kImportUserInst,         kNewSymbolTable};
    const unsigned selected[] = {kDeleteProgramUnit,  kProgramUnitProperties, kDeleteUserInst,
                                 kUserInstProperties, kRenameSymbolTable,     kDeleteSymbolTable};
    for (const unsigned id : always)
        EXPECT_TRUE(Enabled(id)) << id;
    for (const unsigned id : selected)
        EXPECT_FALSE(Enabled(id)) << id;
    // The selection holds a unit, no code file, a user instruction and a symbol table, in that
    // order, and this enables all six selection commands.
    frame->selection = {Units().GetHead(), nullptr, AddUserInst(QStringLiteral("FILTER")),
                        Document().GetSymbolTables().GetTables().GetTail()};
    for (const unsigned id : selected)
        EXPECT_TRUE(Enabled(id)) << id;
}

} // namespace
