#pragma once

class CDlgFindReplaceGo;
class CFindReplaceInfo;
class LadderFindTarget;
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

    // The host of the widget's window, or null.
    static FindDialogHost* Of(QWidget* widget);
};
