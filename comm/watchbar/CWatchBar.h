#pragma once
#include "platform/widgets/CBCGPTabWnd.h"

#include <QDockWidget>
#include <array>
#include <memory>

class CStatusGridCtrl;
class CWaveFormView;
class CommandRouter;
class QMenu;
class ResourceLibrary;

// The docking bar in which the user watches PLC elements: three watch grids ("监控1" to "监控3") and the
// oscilloscope on tabs at the bottom, each of which the user may drag off into a floating window. The four grids
// (the oscilloscope's channel grid last) show the project's first four watch tables; the bar fills them when a
// project is shown and empties them before the project lets go of its tables, so no row outlives its node.
// The active tab is the floating window the user brought to the front, else the current tab of the bar.
class CWatchBar : public QDockWidget {
    Q_OBJECT

public:
    static constexpr int kBarId = 32845;
    static constexpr int kContextMenuId = 201;
    static constexpr int kGridCount = 4;
    // Rows an empty watch table starts with.
    static constexpr int kEmptyTableRows = 10;

    CWatchBar(ResourceLibrary& resources, const QString& caption, QWidget* parent = nullptr);

    // The context menu's entries go to the router's commands; without one they do nothing.
    void SetCommandRouter(CommandRouter* router) { m_router = router; }

    // The row commands on the grid of the active tab; nothing without one or without a table.
    void AddWatchRow();
    void InsertWatchRow();
    void AddWatchBatch();
    void DeleteWatchRows();

    // The monitor's refresh: a watch grid on the active tab shows its values while the bar is visible; the
    // oscilloscope on the active tab samples, visible or not.
    void RefreshWatch();
    // Empties every grid and unbinds its table, then clears the oscilloscope.
    void ResetWatch();
    // Binds grid i to the project's watch table i and shows its rows, or appends ten empty rows to an empty
    // table. False without a project.
    bool LoadWatchLists();

    CBCGPTabWnd* Tabs() const { return m_tabs; }
    CStatusGridCtrl* Grid(int index) const { return m_grids[static_cast<std::size_t>(index)]; }
    CWaveFormView* WaveFormView() const { return m_view; }
    // The grid of the active tab, or null.
    CStatusGridCtrl* ActiveGrid() const;
    // Whether the user sees the grid of the active tab.
    bool IsActiveGridShown() const;
    // Menu 201 with its entries bound to the router; null when the library lacks it.
    std::unique_ptr<QMenu> BuildContextMenu();

protected:
    // Menu 201 on the tabs, wherever they are.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ResourceLibrary& m_resources;
    CBCGPTabWnd* m_tabs = nullptr;
    std::array<CStatusGridCtrl*, kGridCount> m_grids{};
    CWaveFormView* m_view = nullptr;
    CommandRouter* m_router = nullptr;
};
