#pragma once
#include <QDockWidget>

class CMainFrame;
class CProjectTreeCtrl;
class ResourceLibrary;

// The workspace bar at the left of the main frame (bar 32803, caption string 587): the project tree inside a
// one-pixel frame.
class CWorkSpaceBar : public QDockWidget {
    Q_OBJECT
public:
    static constexpr int kBarId = 32803;
    static constexpr int kCaptionId = 587;

    CWorkSpaceBar(CMainFrame& frame, const ResourceLibrary& resources);

    CProjectTreeCtrl* GetTree() const { return m_tree; }

private:
    CProjectTreeCtrl* m_tree;
};
