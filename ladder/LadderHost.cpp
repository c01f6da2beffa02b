#include "ladder/LadderHost.h"

#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"

const LadderHost* GetLadderHost() {
    const CProjectManager* document = GetProjectManager();
    return document ? dynamic_cast<const LadderHost*>(document->GetExtension()) : nullptr;
}

const CProgEditorOption* GetEditorOption() {
    CProjectManager* document = GetProjectManager();
    return document ? &document->GetSoftwareConfig().EditorOption() : nullptr;
}
