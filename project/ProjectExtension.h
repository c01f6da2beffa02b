#pragma once
#include "project/OperandTextVisit.h"
#include "project/ProjectObjectsGoing.h"
#include "project/ProjectSnapshot.h"

#include <QString>

class CArchive;
class CBuildOption;
class ProgramUnitDirectory;
struct OperandContext;

// What the ladder and code layers keep in the project document: program units, user C files and user
// instructions, with what hangs on the model's catalogs. They sit above the document, so the program installs
// one extension into it; without one the document holds none of them and refuses a file that carries any.
class ProjectExtension {
public:
    virtual ~ProjectExtension() = default;

    // Sections 3, 4 and 8 of the project file. A read raises CArchiveException on a damaged stream.
    virtual void SerializeProgramUnits(CArchive& ar) = 0;
    virtual void SerializeCodeFiles(CArchive& ar) = 0;
    virtual void SerializeUserInstructions(CArchive& ar) = 0;

    // The current model's catalogs have just been loaded: rebuild the node models.
    virtual void ModelCatalogsLoaded() = 0;
    // The user instructions of a file are in: register their types with the model's tables, in list order.
    virtual void RegisterUserInstructions() = 0;
    // A new project's content: "MAIN", subroutine "P0", then "USER.H" and "USER.C" from their templates.
    virtual void CreateNewProjectContent() = 0;
    // After a read or write whose model is known: "USER.H" (kind 2), then "USER.C" (kind 1), each appended
    // when missing; true when one was. Not a change the user has to save.
    virtual bool CompleteUserFiles() = 0;
    // Deletes the program units, C files and user instructions.
    virtual void Clear() = 0;
    // Writes the C files, then the user instructions' sources, into `buildDir`; false at the first failure.
    virtual bool CopyUserSources(const QString& buildDir) = 0;
    // Numbers every unit's networks from 1 and rebuilds the address cross-reference index from their operands,
    // read in the document's context.
    virtual void RebuildCrossReference(const OperandContext& context) { (void)context; }
    // Appends the program units of an IL text; false when the text makes no unit or the import stops on it
    // (after its message). A layer without program units makes none.
    virtual bool GenerateProgramUnits(const QString& ilText) {
        (void)ilText;
        return false;
    }
    // Deletes every node of the node type from every program unit (a model change that drops the type).
    virtual void RemoveNodesOfType(int nodeTypeId) { (void)nodeTypeId; }
    // Objects are about to leave the project: what the layer keeps that refers to them goes first.
    virtual void ObjectsGoing(const ProjectObjectsGoing& going) { (void)going; }
    // Starts the build of the snapshot on the compile thread; the document has claimed build-running and taken the
    // snapshot just now, on the GUI thread, with nothing changed since. The compile thread first saves a snapshot
    // marked for saving (CProjectManager::SaveSnapshot). The build ends through CProjectManager::EndBuild. False, with
    // build-running left to the document, when none started (a layer without program units builds nothing; a compile
    // thread that cannot be started fails the build with its line).
    virtual bool StartBuild(const CBuildOption& option, ProjectSnapshot snapshot) {
        (void)option;
        (void)snapshot;
        return false;
    }
    // Asks the running build to stop at its next step, for a program that is ending; it still ends through
    // CProjectManager::EndBuild, as a failed build. Nothing when no build runs.
    virtual void StopBuild() {}
    // Returns once no build runs (the document is going).
    virtual void WaitForBuild() {}
    // The program units as operand texts name them; null for a layer that holds none.
    virtual const ProgramUnitDirectory* GetProgramUnitDirectory() const { return nullptr; }
    // Visits every operand of every program unit and of the networks their undo and redo steps hold; what a visit
    // changes is kept, and the ladder windows lay out anew what they show of it.
    virtual void VisitOperandTexts(const OperandTextVisit& visit) { (void)visit; }
};
