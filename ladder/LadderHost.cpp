#include "ladder/LadderHost.h"

#include "project/CProjectManager.h"
#include "project/OnlineMonitor.h"
#include "project/ProjectAccess.h"

bool LadderHost::IsMonitoring() const {
    const OnlineMonitor* monitor = GetOnlineMonitor();
    return monitor && monitor->IsRunning();
}

const LadderHost* GetLadderHost() {
    const CProjectManager* document = GetProjectManager();
    return document ? dynamic_cast<const LadderHost*>(document->GetExtension()) : nullptr;
}

const CProgEditorOption* GetEditorOption() {
    CProjectManager* document = GetProjectManager();
    return document ? &document->GetSoftwareConfig().EditorOption() : nullptr;
}
