/*
 * Builds an operand context from a project document's catalogs, symbol tables, program units and
 * editor display mode, or from the installed document.
 */
#include "project/OperandContext.h"

#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"

OperandContext OperandContextOf(CProjectManager& document) {
    const ProjectExtension* extension = document.GetExtension();
    // Without an extension the context has no units, so no subroutine label or name can match.
    return {&document.GetConfigCollection(), &document.GetSymbolTables(),
            extension ? extension->GetProgramUnitDirectory() : nullptr,
            document.GetSoftwareConfig().EditorOption().displayMode};
}

OperandContext CurrentOperandContext() {
    CProjectManager* document = GetProjectManager();
    return document ? OperandContextOf(*document) : OperandContext{};
}
