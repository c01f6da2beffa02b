#include "ladder/LadderHost.h"

#include "ladder/CLadderNode.h"
#include "project/CProjectManager.h"
#include "project/OnlineMonitor.h"
#include "project/ProjectAccess.h"

#include <typeinfo>

bool LadderHost::IsMonitoring() const {
    const OnlineMonitor* monitor = GetOnlineMonitor();
    return monitor && monitor->IsRunning();
}

std::unique_ptr<CLadderNode> LadderHost::CreateLadderNode(const QString&, QString&) const {
    return nullptr;
}

// Every node of every layout and paint asks, and the cross cast is costly: the last answer is kept while the
// same extension (the same object of the same class) is installed.
const LadderHost* GetLadderHost() {
    const CProjectManager* document = GetProjectManager();
    const ProjectExtension* extension = document ? document->GetExtension() : nullptr;
    thread_local const ProjectExtension* lastExtension = nullptr;
    thread_local const std::type_info* lastClass = nullptr;
    thread_local const LadderHost* lastHost = nullptr;
    const std::type_info* extensionClass = extension ? &typeid(*extension) : nullptr;
    if (extension != lastExtension || extensionClass != lastClass) {
        lastExtension = extension;
        lastClass = extensionClass;
        lastHost = dynamic_cast<const LadderHost*>(extension);
    }
    return lastHost;
}

const CProgEditorOption* GetEditorOption() {
    CProjectManager* document = GetProjectManager();
    return document ? &document->GetSoftwareConfig().EditorOption() : nullptr;
}
