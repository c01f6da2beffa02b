#pragma once
#include "ladder/CLogicProgCollection.h"
#include "project/ProjectExtension.h"

// The ladder layer's share of the project document's extension: the program units, section 3 of the project
// file. The code layer's extension derives from it, adds the C files and user instructions, and calls the
// helpers below from its new-project and clear steps.
class LadderProjectExtension : public ProjectExtension {
public:
    void SerializeProgramUnits(CArchive& ar) override;

    CLogicProgCollection& GetProgramUnits() { return m_units; }

protected:
    // A new project's units: the main program "MAIN", then subroutine "P0", each with four empty networks.
    void CreateProgramUnits();
    void DeleteProgramUnits() { m_units.GetUnits().RemoveAll(); }

private:
    CLogicProgCollection m_units;
};
