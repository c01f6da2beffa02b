#pragma once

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
};
