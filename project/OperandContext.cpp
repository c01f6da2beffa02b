#include "project/OperandContext.h"

#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"

OperandContext CurrentOperandContext() {
    CProjectManager* document = GetProjectManager();
    if (!document)
        return {};
    const ProjectExtension* extension = document->GetExtension();
    return {&document->GetConfigCollection(), &document->GetSymbolTables(),
            extension ? extension->GetProgramUnitDirectory() : nullptr,
            document->GetSoftwareConfig().EditorOption().displayMode};
}
