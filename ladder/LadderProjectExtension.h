#pragma once
#include "ladder/CAddrIndexTableCollection.h"
#include "ladder/CFindReplaceInfo.h"
#include "ladder/CLogicProgCollection.h"
#include "ladder/CompileErrorList.h"
#include "ladder/LogicProgUnitDirectory.h"
#include "project/ProjectExtension.h"

// The ladder layer's share of the project document's extension: the program units, section 3 of the project
// file, the address cross-reference index that points into them and the places of the errors the last build
// found in them. The code layer's extension derives from it, adds the C files and user instructions, and calls the
// helpers below from its new-project and clear steps.
class LadderProjectExtension : public ProjectExtension {
public:
    void SerializeProgramUnits(CArchive& ar) override;

    void RebuildCrossReference(const OperandContext& context) override;
    void RemoveNodesOfType(int nodeTypeId) override;
    // The index and the error places let go of the nodes before they go.
    void ObjectsGoing(const ProjectObjectsGoing& going) override;
    const ProgramUnitDirectory* GetProgramUnitDirectory() const override { return &m_unitDirectory; }
    void VisitOperandTexts(const OperandTextVisit& visit) override;

    CLogicProgCollection& GetProgramUnits() { return m_units; }
    const CAddrIndexTableCollection& GetCrossReference() const { return m_crossReference; }
    CompileErrorList& GetCompileErrors() { return m_compileErrors; }
    // The find and replace histories of the program's run; no project file holds them.
    CFindReplaceInfo& GetFindReplaceInfo() { return m_findReplace; }

protected:
    // A new project's units: the main program "MAIN", then subroutine "P0", each with four empty networks.
    void CreateProgramUnits();
    void DeleteProgramUnits();

private:
    CLogicProgCollection m_units;
    LogicProgUnitDirectory m_unitDirectory{m_units};
    CAddrIndexTableCollection m_crossReference;
    CompileErrorList m_compileErrors;
    CFindReplaceInfo m_findReplace;
};
