#pragma once
#include <functional>

class CDlgFindReplaceGo;
class CFindReplaceInfo;
class LadderFindTarget;
class QMenu;
class QWidget;
class ResourceLibrary;

// What the find, replace and go-to dialog needs from the main window that parents it: the one instance's
// pointer, the active view when it is a ladder view, the resources and the run's find history.
class FindDialogHost {
public:
    virtual ~FindDialogHost() = default;

    virtual CDlgFindReplaceGo* GetFindDialog() const = 0;
    // Null when the dialog goes.
    virtual void SetFindDialog(CDlgFindReplaceGo* dialog) = 0;
    // The active view when it is a ladder view, else null.
    virtual LadderFindTarget* ActiveFindTarget() = 0;
    virtual ResourceLibrary& FindDialogResources() = 0;
    virtual CFindReplaceInfo& FindHistory() = 0;
    // Fills the find page's instruction menu with the instruction categories; `chosen` takes the node type id
    // of the entry picked. Without it the menu stays empty.
    virtual void FillInstructionMenu(QMenu& menu, std::function<void(int nodeTypeId)> chosen);

    // The host of the widget's window, or null.
    static FindDialogHost* Of(QWidget* widget);
};
