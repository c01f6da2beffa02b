#pragma once

class CAddrIndexTableCollection;
class CLocateInfoNode;
class CProjectManager;
class RegistryKey;

// What the element-usage window reads and asks of the window that shows it: the project with its address
// cross-reference index, where the grid keeps its layout, and the road to a use's place in its ladder unit.
// The main frame is the host; a usage window without one shows nothing.
class UsageWindowHost {
public:
    virtual CProjectManager& UsageProject() const = 0;
    // Null while the project has no program layer.
    virtual const CAddrIndexTableCollection* UsageCrossReference() const = 0;
    // Null keeps nothing.
    virtual RegistryKey* UsageRegistryKey() const = 0;
    // Opens the unit's window and selects the place in it.
    virtual void OpenUsePlace(const CLocateInfoNode& place) = 0;

protected:
    ~UsageWindowHost() = default;
};
