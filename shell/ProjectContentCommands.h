#pragma once
#include "platform/PromptResponder.h"

#include <QString>
#include <QtGlobal>

class CCmdTarget;
class CMainFrame;
class CProjectManager;
class CodeProjectExtension;
class ResourceLibrary;

// The main frame's commands that add, change and delete the parts of a project: program units, C files, user
// instructions with their library files, and user symbol tables. Each change marks the project modified and
// refills its folder of the project tree; none runs without a project.
class ProjectContentCommands {
public:
    enum Command : unsigned {
        kInsertSubroutine = 32859,
        kInsertInterruptProgram = 33005,
        kDeleteProgramUnit = 32860,
        kProgramUnitProperties = 33034,
        kAddSourceFile = 32956,
        kAddHeaderFile = 32995,
        kDeleteCodeFile = 32958,
        kNewUserInst = 32999,
        kDeleteUserInst = 33000,
        kUserInstProperties = 33033,
        kExportUserInst = 33047,
        kImportUserInst = 33048,
        kNewSymbolTable = 33081,
        kRenameSymbolTable = 33083,
        kDeleteSymbolTable = 33080,
    };

    ProjectContentCommands(CMainFrame& frame, CProjectManager& document, CodeProjectExtension& code,
                           ResourceLibrary& resources);

    // Maps the commands and their update handlers on the frame.
    void Map(CCmdTarget& target);

    // 1 subroutine, 2 interrupt program.
    void OnInsertProgramUnit(int unitType);
    void OnDeleteProgramUnit();
    void OnProgramUnitProperties();
    // 1 source, 2 header.
    void OnAddCodeFile(qint32 kind);
    void OnDeleteCodeFile();
    void OnNewUserInst();
    void OnDeleteUserInst();
    void OnUserInstProperties();
    void OnExportUserInst();
    void OnImportUserInst();
    void OnNewSymbolTable();
    void OnRenameSymbolTable();
    void OnDeleteSymbolTable();

private:
    // A project to change: a loaded one (a running build reads a copy of its own).
    bool CanChange() const;
    // The project changed: it is marked modified.
    void Changed();
    // Refills the user-instruction folder and the instruction library.
    void RefillUserInsts();
    // A user-instruction library file; empty on Cancel.
    QString ChooseLibraryFile(FileDialogMode mode);

    CMainFrame& m_frame;
    CProjectManager& m_document;
    CodeProjectExtension& m_code;
    ResourceLibrary& m_resources;
};
