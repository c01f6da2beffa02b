/*
 * Builds the dock: a bottom tab window holding three watch grids and the wave-form view, whose
 * channel grid is kept as the fourth entry of m_grids so reset and loading also cover it. Row
 * commands go to the active tab's grid. A refresh samples the oscilloscope, or refreshes a visible
 * grid. LoadWatchLists binds the grids to the project's tables, and ResetWatch unbinds them. An
 * event filter on the tabs, each grid and the view shows the context menu, rebuilt from resource
 * 201 on each use.
 */
#include "comm/watchbar/CWatchBar.h"

#include "comm/dialogs/CStatusGridCtrl.h"
#include "comm/watchbar/CWaveFormView.h"
#include "platform/CommandRouter.h"
#include "platform/widgets/CBCGPTabWnd.h"
#include "platform/widgets/MenuResource.h"
#include "platform/widgets/ResourceLibrary.h"
#include "project/CAddrMonitorTable.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace {

constexpr int kWatchTabText = 770;
constexpr int kOscilloscopeTabText = 771;
constexpr int kWatchGridCount = 3;

} // namespace

CWatchBar::CWatchBar(ResourceLibrary& resources, const QString& caption, QWidget* parent)
    : QDockWidget(caption, parent), m_resources(resources) {
    // A fixed object name lets QMainWindow's saved state find this dock again.
    setObjectName(QStringLiteral("bar%1").arg(kBarId));
    m_tabs = new CBCGPTabWnd(this);
    m_tabs->setTabPosition(QTabWidget::South);
    m_tabs->setTabsClosable(false);
    // Filters on the tabs, each grid and the view route every right-click to eventFilter.
    m_tabs->installEventFilter(this);
    setWidget(m_tabs);
    const QString watchText = resources.LoadString(kWatchTabText);
    for (int i = 0; i < kWatchGridCount; ++i) {
        auto* grid = new CStatusGridCtrl(resources, m_tabs);
        m_grids[static_cast<std::size_t>(i)] = grid;
        // The text is a C format with one %d.
        m_tabs->AddTab(grid, QString(watchText).replace(QStringLiteral("%d"), QString::number(i + 1)), true);
        grid->installEventFilter(this);
    }
    m_view = new CWaveFormView(resources, m_tabs);
    // The channel grid is created in OnInitialUpdate, so this must come before ChannelGrid is read
    // below.
    m_view->OnInitialUpdate();
    m_tabs->AddTab(m_view, resources.LoadString(kOscilloscopeTabText), true);
    m_view->installEventFilter(this);
    m_grids[kWatchGridCount] = m_view->ChannelGrid();
}

CStatusGridCtrl* CWatchBar::ActiveGrid() const {
    QWidget* active = m_tabs->ActivePage();
    // The oscilloscope tab counts as its channel grid.
    if (active == m_view)
        return m_view->ChannelGrid();
    // Null for any page that is not a grid.
    return qobject_cast<CStatusGridCtrl*>(active);
}

bool CWatchBar::IsActiveGridShown() const {
    const CStatusGridCtrl* grid = ActiveGrid();
    // False when the bar or its floating window is hidden.
    return grid != nullptr && grid->isVisible();
}

void CWatchBar::AddWatchRow() {
    if (CStatusGridCtrl* grid = ActiveGrid())
        grid->AppendRow();
}

void CWatchBar::InsertWatchRow() {
    if (CStatusGridCtrl* grid = ActiveGrid())
        grid->InsertRow();
}

void CWatchBar::AddWatchBatch() {
    if (CStatusGridCtrl* grid = ActiveGrid())
        grid->AddBatchRows();
}

void CWatchBar::DeleteWatchRows() {
    if (CStatusGridCtrl* grid = ActiveGrid())
        grid->RemoveSelectedRows();
}

void CWatchBar::RefreshWatch() {
    QWidget* active = m_tabs->ActivePage();
    if (active == m_view) {
        // The oscilloscope samples whether shown or not.
        m_view->AddSample();
        return;
    }
    // A grid in a bar or window the user does not see shows no values as if they were live.
    if (auto* grid = qobject_cast<CStatusGridCtrl*>(active); grid && grid->isVisible())
        grid->RefreshValues();
}

void CWatchBar::ResetWatch() {
    for (CStatusGridCtrl* grid : m_grids) {
        // Rows go before the table is unbound, so no row is left pointing into it.
        grid->RemoveAllRows();
        grid->BindTable(nullptr);
    }
    m_view->ResetChart();
}

bool CWatchBar::LoadWatchLists() {
    CProjectManager* project = GetProjectManager();
    if (!project)
        return false;
    const CObjectList<CAddrMonitorTable>& tables = project->GetMonitorTables().Tables;
    for (int i = 0; i < kGridCount; ++i) {
        CStatusGridCtrl* grid = m_grids[static_cast<std::size_t>(i)];
        // Grids past the project's table count get no table.
        CAddrMonitorTable* table = i < tables.GetCount() ? tables.GetAt(i) : nullptr;
        grid->BindTable(table);
        // A grid without a table shows nothing and its row commands do nothing.
        if (!table) {
            grid->RemoveAllRows();
            continue;
        }
        if (table->Nodes.IsEmpty()) {
            // An empty table gets kEmptyTableRows blank rows, ten, to fill in.
            for (int row = 0; row < kEmptyTableRows; ++row)
                grid->AppendRow();
            continue;
        }
        // Otherwise the grid is cleared and gets one row per node, in table order.
        grid->RemoveAllRows();
        for (CAddrMonitorNode* node : table->Nodes)
            grid->AddRowFromNode(node);
    }
    return true;
}

std::unique_ptr<QMenu> CWatchBar::BuildContextMenu() {
    const std::optional<MenuResource> resource = m_resources.Menu(kContextMenuId);
    if (!resource || resource->Entries().empty())
        return nullptr;
    // The first entry is taken as the popup.
    std::unique_ptr<QMenu> menu(MenuResource::BuildMenu(resource->Entries().front(), this));
    for (QAction* action : menu->actions()) {
        const unsigned id = action->data().toUInt();
        if (id == 0)
            continue;
        if (m_router) {
            m_router->Bind(*action, id);
            // Bound then refreshed, so each entry's enabled state is current when the menu opens.
            m_router->Refresh(*action);
        } else {
            // Without a router the entries are shown but disabled.
            action->setEnabled(false);
        }
    }
    return menu;
}

bool CWatchBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ContextMenu)
        return QDockWidget::eventFilter(watched, event);
    if (std::unique_ptr<QMenu> menu = BuildContextMenu())
        menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
    // The right-click is consumed even when no menu could be built, so it goes no further.
    return true;
}
