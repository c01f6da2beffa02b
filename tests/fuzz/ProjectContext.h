#pragma once
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"

#include <QString>

// A project document with the ladder and code layers installed as the current document, holding the project
// `path` read (for its model's catalogs and node models); an empty path leaves it closed.
class ProjectContext {
public:
    explicit ProjectContext(const QString& path = {});
    ProjectContext(const ProjectContext&) = delete;
    ProjectContext& operator=(const ProjectContext&) = delete;

    CProjectManager& Document() { return m_document; }

private:
    CProjectManager m_document;
    ProjectManagerScope m_scope{&m_document};
};

// The seed project that readers of parts of a project are fuzzed in the context of.
QString SeedProjectPath();
