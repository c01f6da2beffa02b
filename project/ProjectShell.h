#pragma once
#include "project/ProjectObjectsGoing.h"

class CDeviceType;
class CDeviceTypeCollection;

// What the project document asks of the application shell, which sits above it and installs itself.
class ProjectShell {
public:
    virtual ~ProjectShell() = default;

    // The model selection dialog with `current` preselected; the chosen model, or null for Cancel.
    virtual CDeviceType* ChooseDeviceType(const CDeviceTypeCollection& catalog, const CDeviceType* current) = 0;
    // Before a write, every open C code editor with changes hands its text back to the project.
    virtual void CommitEditedSources() = 0;
    // Whether an open editor document holds changes not yet handed back to the project.
    virtual bool AnyDocumentModified() const { return false; }
    // Queues a frame command for the GUI thread; callable from any thread. A build stops monitoring this way.
    virtual void PostFrameCommand(unsigned commandId) { (void)commandId; }
    // Objects are about to leave the project: the windows that show them let go of them first.
    virtual void ObjectsGoing(const ProjectObjectsGoing& going) { (void)going; }
    // The project has just added its missing user files ("USER.H", "USER.C"): the windows that list the C files
    // show them.
    virtual void UserFilesAdded() {}
};
