/*
 * Handlers for the commands that insert, edit and delete program units, C code files, user
 * instructions and user symbol tables, and that export and import user-instruction library files.
 * Map binds each command id to its handler and to an enable rule: all of them need a loaded
 * project, and those acting on one item also need that kind of item selected in the project tree.
 * Handlers read the tree selection from the frame and change the collections held by the code
 * extension or the project manager. Handlers that change something mark the project modified
 * through Changed and refill the affected tree folder. Before a deletion, the project manager is
 * told which objects are going; program units and symbol tables are then removed inside
 * OperandRebinding::Follow.
 */
#include "shell/ProjectContentCommands.h"

#include "codegen/CodeProjectExtension.h"
#include "codegen/ui/CCodeProgDlg.h"
#include "codegen/ui/CUserInstDlg.h"
#include "codegen/ui/CUserInstLibDlg.h"
#include "ladder/CLogicProg.h"
#include "platform/CommandTarget.h"
#include "platform/PromptPort.h"
#include "platform/widgets/ResourceLibrary.h"
#include "project/CProjectManager.h"
#include "project/OperandRebinding.h"
#include "shell/CMainFrame.h"
#include "shell/PasswordPrompt.h"
#include "shell/ProjectCommandStrings.h"

#include <QDir>
#include <QFile>

namespace {

using Folder = CMainFrame::TreeFolder;

// Filter in the pipe-separated form the file dialog request takes; it is used for both export and
// import, together with kLibraryExtension as the request's default extension.
const QString kLibraryFilter = QStringLiteral("Project File (*.uInstlib)|*.uInstlib||");
const QString kLibraryExtension = QStringLiteral("uInstlib");
// A library file must start with these bytes; OnImportUserInst checks them before the import
// dialog opens.
const QByteArray kLibraryMagic = QByteArrayLiteral("uInstLib");

// String ids of the default names given to a new subroutine and a new interrupt program.
constexpr int kSubroutineName = 567;
constexpr int kInterruptProgramName = 568;
// String id of the caption of the question asked before a user instruction is deleted.
constexpr int kApplicationCaption = 59394;

} // namespace

// Only references are kept, so the frame, project manager, code extension and resources must
// outlive this object.
ProjectContentCommands::ProjectContentCommands(CMainFrame& frame, CProjectManager& document,
                                               CodeProjectExtension& code, ResourceLibrary& resources)
    : m_frame(frame), m_document(document), m_code(code), m_resources(resources) {}

void ProjectContentCommands::Map(CCmdTarget& target) {
    const auto whenChangeable = [this](CCmdUI& ui) { ui.Enable(CanChange()); };
    // Builds an enable rule from a pointer to a TreeSelection member; for example,
    // &TreeSelection::unit greys the command unless a program unit is selected. It is generic, so
    // one helper serves the unit, user-instruction and symbol-table members.
    const auto whenSelected = [this](auto member) {
        return [this, member](CCmdUI& ui) {
            ui.Enable(CanChange() && m_frame.GetTreeSelection().*member != nullptr);
        };
    };
    // One row per command: id, handler and enable rule. The lambdas capture this, so the object
    // must live as long as the mapping does.
    const struct {
        unsigned id;
        std::function<void()> run;
        CCmdTarget::UpdateHandler update;
    } commands[] = {
        {kInsertSubroutine, [this] { OnInsertProgramUnit(CLogicProg::Subroutine); }, whenChangeable},
        {kInsertInterruptProgram, [this] { OnInsertProgramUnit(CLogicProg::InterruptProgram); }, whenChangeable},
        {kDeleteProgramUnit, [this] { OnDeleteProgramUnit(); }, whenSelected(&CMainFrame::TreeSelection::unit)},
        {kProgramUnitProperties, [this] { OnProgramUnitProperties(); },
         whenSelected(&CMainFrame::TreeSelection::unit)},
        {kAddSourceFile, [this] { OnAddCodeFile(CCodeProg::SourceFile); }, whenChangeable},
        {kAddHeaderFile, [this] { OnAddCodeFile(CCodeProg::HeaderFile); }, whenChangeable},
        {kDeleteCodeFile, [this] { OnDeleteCodeFile(); }, whenChangeable},
        {kNewUserInst, [this] { OnNewUserInst(); }, whenChangeable},
        {kDeleteUserInst, [this] { OnDeleteUserInst(); }, whenSelected(&CMainFrame::TreeSelection::userInst)},
        {kUserInstProperties, [this] { OnUserInstProperties(); },
         whenSelected(&CMainFrame::TreeSelection::userInst)},
        {kExportUserInst, [this] { OnExportUserInst(); }, whenChangeable},
        {kImportUserInst, [this] { OnImportUserInst(); }, whenChangeable},
        {kNewSymbolTable, [this] { OnNewSymbolTable(); }, whenChangeable},
        {kRenameSymbolTable, [this] { OnRenameSymbolTable(); },
         whenSelected(&CMainFrame::TreeSelection::symbolTable)},
        {kDeleteSymbolTable, [this] { OnDeleteSymbolTable(); },
         whenSelected(&CMainFrame::TreeSelection::symbolTable)},
    };
    for (const auto& command : commands) {
        target.MapCommand(command.id, command.run);
        target.MapUpdate(command.id, command.update);
    }
}

// Unlike the project commands, a running build does not grey these commands; only a loaded project
// is needed.
bool ProjectContentCommands::CanChange() const {
    return m_frame.IsProjectLoaded();
}

void ProjectContentCommands::Changed() {
    m_document.SetModified();
}

// Called after each add, delete, property change or import of user instructions, so both folders
// match the collection.
void ProjectContentCommands::RefillUserInsts() {
    m_frame.RefillProjectTree(Folder::UserInstructions);
    m_frame.RefillProjectTree(Folder::InstructionLibrary);
}

// The unit is built outside the collection and added only when the dialog returns true; otherwise
// the unique_ptr frees it. Any type other than Subroutine gets the interrupt-program default name.
// The address label is chosen before the dialog, from the labels the collection already holds for
// this type.
void ProjectContentCommands::OnInsertProgramUnit(int unitType) {
    if (!CanChange())
        return;
    CLogicProgCollection& units = m_code.GetProgramUnits();
    auto unit = std::make_unique<CLogicProg>();
    unit->SetType(unitType);
    unit->SetName(m_resources.LoadString(unitType == CLogicProg::Subroutine ? kSubroutineName
                                                                            : kInterruptProgramName));
    unit->InitNew();
    unit->SetAddressLabel(units.NextFreeSubroutineLabel(unitType));
    if (m_frame.RunProgramUnitDialog(*unit)) {
        units.GetUnits().AddTail(std::move(unit));
        Changed();
    }
    // Refilled on both paths, whether the unit was added or not.
    m_frame.RefillProjectTree(Folder::ProgramBlocks);
}

void ProjectContentCommands::OnDeleteProgramUnit() {
    CLogicProg* unit = m_frame.GetTreeSelection().unit;
    if (unit == nullptr || !CanChange())
        return;
    // The main program is never deleted; the user is told and nothing changes.
    if (unit->GetType() == CLogicProg::MainProgram) {
        PromptPort::MessageBox(ProjectCommandStrings::kMainProgramNotDeleted);
        return;
    }
    // The project manager is told while the unit is still in the collection and the pointer is
    // still valid.
    m_document.TellObjectsGoing({ProjectObjectsGoing::What::ProgramUnit, unit});
    // Freed once the operands have followed.
    std::unique_ptr<CLogicProg> deleted;
    // Take removes the unit from the list inside Follow's callback and hands its ownership to
    // deleted.
    OperandRebinding::Follow(&m_document, [&] { deleted = m_code.GetProgramUnits().GetUnits().Take(unit); });
    Changed();
    m_frame.RefillProjectTree(Folder::ProgramBlocks);
}

void ProjectContentCommands::OnProgramUnitProperties() {
    CLogicProg* unit = m_frame.GetTreeSelection().unit;
    if (unit == nullptr || !CanChange())
        return;
    // A protected unit asks for its password first; when AskForPassword returns false, no dialog
    // opens and nothing changes.
    if (unit->GetProtected() != 0 &&
        !AskForPassword(m_resources, &m_frame, [unit](const QString& password) { return unit->CheckPassword(password); }))
        return;
    if (!m_frame.RunProgramUnitDialog(*unit))
        return;
    Changed();
    // After OK, the unit's open window is retitled and the tree is refilled, so both show what the
    // dialog set.
    m_frame.RetitleProgramUnitWindow(unit);
    m_frame.RefillProjectTree(Folder::ProgramBlocks);
}

void ProjectContentCommands::OnAddCodeFile(qint32 kind) {
    if (!CanChange())
        return;
    CCodeProgCollection& files = m_code.GetUserCode().CodeProgs();
    CCodeProgDlg dialog(m_resources, kind, files, &m_frame);
    if (dialog.DoModal() != IDOK)
        return;
    // The new file is created only after OK. NewCodeProg is passed the selected code file, which
    // may be null.
    CCodeProg* file = files.NewCodeProg(m_frame.GetTreeSelection().codeFile);
    file->SetName(dialog.GetFileName());
    file->SetKind(kind);
    file->InitSource(m_code.ModelPath());
    m_frame.RefillProjectTree(Folder::UserCode);
    Changed();
}

// Enabled with no code file selected: then nothing is removed and the project stays unmodified,
// but the folder is still refilled.
void ProjectContentCommands::OnDeleteCodeFile() {
    CCodeProg* file = m_frame.GetTreeSelection().codeFile;
    if (!CanChange())
        return;
    if (file != nullptr) {
        m_document.TellObjectsGoing({ProjectObjectsGoing::What::CodeFile, file});
        m_code.GetUserCode().CodeProgs().Files().Take(file);
        Changed();
    }
    m_frame.RefillProjectTree(Folder::UserCode);
}

void ProjectContentCommands::OnNewUserInst() {
    if (!CanChange())
        return;
    CUserInstCollection& insts = m_code.GetUserCode().UserInsts();
    // Told before the dialog, so nothing typed in it is lost.
    if (insts.GetNextFreeId() < 0) {
        PromptPort::MessageBox(ProjectCommandStrings::kNoFreeUserInstId);
        return;
    }
    // The new instruction is edited in the dialog before the collection holds it; on Cancel the
    // unique_ptr drops it.
    auto created = std::make_unique<CUserInst>();
    CUserInstDlg dialog(m_resources, *created, m_code, &m_frame);
    if (dialog.DoModal() != IDOK)
        return;
    created->InitSource();
    // AddUserInst takes ownership and returns the stored instruction. When it returns null, the
    // types, tree and modified flag stay as they were.
    CUserInst* inst = insts.AddUserInst(std::move(created));
    if (inst == nullptr)
        return;
    // Its types go into the code extension's type tables; OnDeleteUserInst unregisters them again.
    inst->RegisterTypes(m_code.GetTypeTables());
    RefillUserInsts();
    Changed();
}

void ProjectContentCommands::OnDeleteUserInst() {
    CUserInst* inst = m_frame.GetTreeSelection().userInst;
    if (inst == nullptr || !CanChange())
        return;
    // Only an explicit Yes deletes the instruction.
    if (PromptPort::MessageBox(m_resources.LoadString(ProjectCommandStrings::kDeleteUserInstQuestion),
                               m_resources.LoadString(kApplicationCaption), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The ladder nodes of this instruction id are removed and its types are unregistered while
    // inst is still readable. Take comes last, so every earlier step can still reach the
    // instruction through inst.
    m_document.TellObjectsGoing({ProjectObjectsGoing::What::UserInst, inst, inst->GetId()});
    m_code.RemoveNodesOfType(inst->GetId());
    inst->UnregisterTypes(m_code.GetTypeTables());
    m_code.GetUserCode().UserInsts().Insts().Take(inst);
    RefillUserInsts();
    Changed();
}

void ProjectContentCommands::OnUserInstProperties() {
    CUserInst* inst = m_frame.GetTreeSelection().userInst;
    if (inst == nullptr || !CanChange())
        return;
    // The same password gate as for protected program units.
    if (inst->IsProtected() &&
        !AskForPassword(m_resources, &m_frame, [inst](const QString& password) { return inst->CheckPassword(password); }))
        return;
    CUserInstDlg dialog(m_resources, *inst, m_code, &m_frame);
    if (dialog.DoModal() != IDOK)
        return;
    // The nodes of the instruction get new operand boxes.
    m_document.TellObjectsGoing({ProjectObjectsGoing::What::LadderNodes, nullptr, inst->GetId()});
    // After OK, every program unit's nodes with this instruction id are refreshed, once the
    // project manager has been told that they are going.
    m_code.GetProgramUnits().RefreshNodesOfType(inst->GetId());
    RefillUserInsts();
    Changed();
}

QString ProjectContentCommands::ChooseLibraryFile(FileDialogMode mode) {
    FileDialogRequest request;
    request.mode = mode;
    request.filter = kLibraryFilter;
    request.defaultExtension = kLibraryExtension;
    request.parent = &m_frame;
    return PromptPort::ChooseFile(request);
}

void ProjectContentCommands::OnExportUserInst() {
    if (!CanChange())
        return;
    const QString path = ChooseLibraryFile(FileDialogMode::Save);
    if (path.isEmpty())
        return;
    // The dialog does the export; its result is ignored and the project is not marked modified.
    CUserInstLibDlg(m_resources, CUserInstLibDlg::Export, path, m_code, &m_frame).DoModal();
}

void ProjectContentCommands::OnImportUserInst() {
    if (!CanChange())
        return;
    const QString path = ChooseLibraryFile(FileDialogMode::Open);
    if (path.isEmpty())
        return;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            PromptPort::MessageBox(
                m_resources.LoadString(ProjectCommandStrings::kLibraryUnreadable).arg(QDir::toNativeSeparators(path)),
                MB_OK | MB_ICONWARNING);
            return;
        }
        // For a file shorter than the magic, read returns fewer bytes, which also fails this
        // comparison.
        if (file.read(kLibraryMagic.size()) != kLibraryMagic) {
            PromptPort::MessageBox(ProjectCommandStrings::kWrongFileFormat);
            return;
        }
    }
    // Only OK refills the instruction folders and marks the project modified.
    if (CUserInstLibDlg(m_resources, CUserInstLibDlg::Import, path, m_code, &m_frame).DoModal() != IDOK)
        return;
    RefillUserInsts();
    Changed();
}

void ProjectContentCommands::OnNewSymbolTable() {
    if (!CanChange())
        return;
    // A null table asks for a new name. An empty answer adds nothing, but the folder is refilled
    // either way.
    const QString name = m_frame.AskSymbolTableName(nullptr);
    if (!name.isEmpty()) {
        m_document.GetSymbolTables().AddUserSymbolTable()->SetName(name);
        Changed();
    }
    m_frame.RefillProjectTree(Folder::SymbolTables);
}

void ProjectContentCommands::OnRenameSymbolTable() {
    CSymbolTable* table = m_frame.GetTreeSelection().symbolTable;
    if (table == nullptr || !CanChange())
        return;
    // System tables keep their names; the user is told and nothing changes.
    if (table->IsSystem()) {
        PromptPort::MessageBox(ProjectCommandStrings::kSystemTableNotRenamed);
        return;
    }
    const QString name = m_frame.AskSymbolTableName(table);
    if (!name.isEmpty()) {
        table->SetName(name);
        Changed();
    }
    m_frame.RefillProjectTree(Folder::SymbolTables);
}

void ProjectContentCommands::OnDeleteSymbolTable() {
    CSymbolTable* table = m_frame.GetTreeSelection().symbolTable;
    if (table == nullptr || !CanChange())
        return;
    // The selected table itself goes, also when another one has its name.
    if (table->IsSystem()) {
        PromptPort::MessageBox(ProjectCommandStrings::kSystemTableNotDeleted);
        return;
    }
    // The table's window closes before the table leaves the collection, so no window shows a
    // removed table.
    m_frame.CloseSymbolTableWindow(table);
    // As with program units, the removal runs inside OperandRebinding::Follow, so the rebinding
    // covers the table's removal.
    OperandRebinding::Follow(&m_document, [&] { m_document.GetSymbolTables().TakeTable(table); });
    Changed();
    m_frame.RefillProjectTree(Folder::SymbolTables);
}
