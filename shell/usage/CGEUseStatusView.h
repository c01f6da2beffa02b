#pragma once
#include "shell/usage/CGEUseStatusDoc.h"

#include <QSet>
#include <QWidget>

class CGEUseStatusTopView;
class CLeftView;
class CRightView;
class CLocateInfoNode;
class ResourceLibrary;

// The client area of the element-usage window (string 601): the type tabs and locate edit above, the element
// grid below at the left and the uses of the chosen element at the right, in splitters. It shows the project of
// its document's frame from the cross-reference index, which it rebuilds whenever the window becomes active or
// the project's units change; the uses shown are then taken again from the new index. Told that ladder objects
// are going, it lets go of the uses at once and reads the program again once they are gone.
class CGEUseStatusView : public QWidget {
    Q_OBJECT
public:
    CGEUseStatusView(CGEUseStatusDoc& document, ResourceLibrary& resources, QWidget* parent = nullptr);

    // The window became active: rebuild the index and lay the grid out again.
    void Activate();
    // The project or its units changed: the same, since the uses shown may lie in units that went.
    void ProjectChanged();
    // Ladder objects are about to go, and the index with them: the uses listed go now, and the index is
    // rebuilt when the event loop comes back or the uses are asked for first.
    void ObjectsGoing();

    CGEUseStatusTopView* TopView() const { return m_top; }
    CLeftView* LeftView() const { return m_left; }
    CRightView* RightView() const { return m_right; }

private:
    // Refills the tabs from the current model, keeping the selected prefix, and lays the grid out for the
    // selected type; the selected element's uses are shown again.
    void Refresh(bool keepElement);
    void ShowUses(std::optional<int32_t> element);
    void OpenPlace(const CLocateInfoNode& place);
    QSet<QString> SymbolAddresses() const;

    CGEUseStatusDoc& m_document;
    CGEUseStatusTopView* m_top;
    CLeftView* m_left;
    CRightView* m_right;
    // Set from a notice of going objects until the index is rebuilt.
    bool m_indexStale = false;
};
