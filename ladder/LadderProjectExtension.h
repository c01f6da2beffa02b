#pragma once
#include "ladder/CLogicProgCollection.h"
#include "ladder/CompileErrorList.h"
#include "project/ProjectExtension.h"

// The ladder layer's share of the project document's extension: the program units, section 3 of the project
// file, and the places of the errors the last build found in them. The code layer's extension derives from it,
// adds the C files and user instructions, and calls the helpers below from its new-project and clear steps.
class LadderProjectExtension : public ProjectExtension {
public:
    void SerializeProgramUnits(CArchive& ar) override;

    CLogicProgCollection& GetProgramUnits() { return m_units; }
    CompileErrorList& GetCompileErrors() { return m_compileErrors; }

protected:
    // A new project's units: the main program "MAIN", then subroutine "P0", each with four empty networks.
    void CreateProgramUnits();
    // The error places go with the units they point into.
    void DeleteProgramUnits() {
        m_compileErrors.RemoveAll();
        m_units.GetUnits().RemoveAll();
    }

private:
    CLogicProgCollection m_units;
    CompileErrorList m_compileErrors;
};
