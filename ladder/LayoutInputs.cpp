/*
 * Gathers the current layout inputs from the installed project document: the editor's display mode
 * and flags, the symbol tables' change count, a digest of the program units, the current model's
 * id and whether monitoring runs. Without a document, only the editor option defaults are filled
 * in.
 */
#include "ladder/LayoutInputs.h"

#include "config/model/CProgEditorOption.h"
#include "ladder/LadderHost.h"
#include "project/CProjectManager.h"
#include "project/ProgramUnitDirectory.h"
#include "project/ProjectAccess.h"

#include <QHashFunctions>

namespace {

size_t ProgramUnitsDigest(const ProgramUnitDirectory* units) {
    size_t digest = 0;
    if (units)
        units->VisitUnits([&digest](const ProgramUnitDirectory::Unit& unit) {
            // Each unit's type, label and name are folded into the running hash in visit order.
            // Renaming, adding, removing or reordering a unit therefore changes the digest unless
            // two hashes collide.
            digest = qHashMulti(digest, unit.type, unit.label, unit.name);
            // Answering false lets the directory go on to the next unit.
            return false;
        });
    return digest;
}

} // namespace

LayoutInputs LayoutInputs::Current() {
    LayoutInputs inputs;
    // A default-constructed option supplies the mode and flags that stand when no document is
    // installed.
    const CProgEditorOption defaults;
    inputs.displayMode = defaults.displayMode;
    inputs.displayFlags = defaults.displayFlags;
    CProjectManager* document = GetProjectManager();
    if (!document)
        return inputs;
    const CProgEditorOption& option = document->GetSoftwareConfig().EditorOption();
    inputs.displayMode = option.displayMode;
    inputs.displayFlags = option.displayFlags;
    inputs.symbolChanges = document->GetSymbolTables().GetChangeCount();
    if (const ProjectExtension* extension = document->GetExtension())
        inputs.programUnits = ProgramUnitsDigest(extension->GetProgramUnitDirectory());
    inputs.deviceModel = document->GetCurrentModel() ? document->GetCurrentModel()->ID : 0;
    const LadderHost* host = GetLadderHost();
    inputs.monitoring = host && host->IsMonitoring();
    return inputs;
}
