#pragma once
#include "codegen/CodeProjectExtension.h"
#include "project/CProjectManager.h"
#include "project/OnlineMonitor.h"
#include "project/ProjectAccess.h"

// A project document of the shipped model QX3-16MR with the code layer's extension, which hosts the ladder and
// imports typed instructions. Installed for its lifetime.
class EntryProject {
public:
    EntryProject();

    CConfigCollection& Catalogs() { return m_document.GetConfigCollection(); }
    CProjectManager& Document() { return m_document; }

private:
    CProjectManager m_document{std::make_unique<OnlineMonitor>()};
    CodeProjectExtension* m_code;
    ProjectManagerScope m_scope{&m_document};
};
