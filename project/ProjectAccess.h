#pragma once
#include <QString>

class CProjectManager;

// The project document of the running program: the main frame's, or one a test installs. Null when none is
// installed.
CProjectManager* GetProjectManager();

// The folder of the running program's executable, without a trailing separator.
QString GetProgramDir();

// Makes a document the current one for its own lifetime and puts the previous one back afterwards. The main
// frame keeps one beside its document; tests use one without a main frame.
class ProjectManagerScope {
public:
    explicit ProjectManagerScope(CProjectManager* document);
    ~ProjectManagerScope();
    ProjectManagerScope(const ProjectManagerScope&) = delete;
    ProjectManagerScope& operator=(const ProjectManagerScope&) = delete;

private:
    CProjectManager* m_previous;
};
