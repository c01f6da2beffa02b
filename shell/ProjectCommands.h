#pragma once
#include <QString>

class CCmdTarget;
class CMainFrame;
class CProjectManager;
class ResourceLibrary;

// The main frame's project commands: new, open, save, save as, close and import a project, the project
// settings and the user manual, with their enable rules. They keep the frame's title and the recent-file list.
// Commands that change the project are greyed while a build reads it.
class ProjectCommands {
public:
    enum Command : unsigned {
        kNewProject = 32846,
        kOpenProject = 32847,
        kCloseProject = 32848,
        kSaveProject = 32849,
        kSaveProjectAs = 32850,
        kImportProject = 32986,
        kProjectSettings = 33067,
        kUserManual = 33043,
        // The framework's file commands, which run the project commands.
        kFileNew = 57600,
        kFileOpen = 57601,
        kFileSave = 57603,
    };

    ProjectCommands(CMainFrame& frame, CProjectManager& document, ResourceLibrary& resources);

    // Maps the commands and their update handlers on the frame.
    void Map(CCmdTarget& target);

    // What closing does with a modified project: asks whether to save it, or drops its changes unasked.
    enum class Unsaved { Ask, Drop };

    bool IsProjectLoaded() const;
    // Closes the loaded project after the save question: false when none is loaded or the user keeps it. Closed,
    // the frame shows no project (the title "Brenlow", an empty tree) until a command opens one.
    bool CloseProject(Unsaved unsaved = Unsaved::Ask);
    // False when the file cannot be read; true once the project is open, and when the user keeps the current one.
    bool OpenProjectFile(const QString& path);
    // Writes the project under the save-name rule; false (after a message) when the file cannot be written,
    // leaving the project's name, path and modified flag as they were.
    bool SaveProjectToFile(const QString& path);

    // The file a save writes: ".bl" becomes ".szp", any other name without ".szp" (exact case) gets it.
    static QString ProjectFilePath(const QString& path);

    void OnNewProject();
    void OnOpenProject();
    // False when nothing was written (no project, Cancel in the file dialog, a failed write).
    bool OnSaveProject();
    void OnSaveProjectAs();
    void OnImportProject();
    void OnProjectSettings();
    void OnUserManual();

private:
    enum class ImportKind { IlText, PmwProject };

    // Closes a loaded project first; false when the user keeps it.
    bool CloseLoadedProject();
    void ImportFile(const QString& path, ImportKind kind);
    // A new, read or imported project shown: its first unit's window, the tree, the title and the watch lists.
    void ShowProject();
    void SetTitle(const QString& title);
    QString ChooseProjectFile(bool save);
    bool IsBuildRunning() const;

    CMainFrame& m_frame;
    CProjectManager& m_document;
    ResourceLibrary& m_resources;
};
