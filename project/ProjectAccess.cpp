#include "project/ProjectAccess.h"

#include "platform/ProgramFolder.h"
#include "project/CProjectManager.h"

#include <atomic>

namespace {

// The one project document of the process; the compile thread reaches it too.
std::atomic<CProjectManager*> currentDocument{nullptr};

} // namespace

CProjectManager* GetProjectManager() {
    return currentDocument.load();
}

QString GetProgramDir() {
    return ProgramFolder::Path();
}

ProjectManagerScope::ProjectManagerScope(CProjectManager* document) : m_previous(currentDocument.exchange(document)) {}

ProjectManagerScope::~ProjectManagerScope() {
    currentDocument.store(m_previous);
}
