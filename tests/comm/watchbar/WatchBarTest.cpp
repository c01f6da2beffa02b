// The watch bar: its tabs, the watch lists of the project, the row commands on the active tab, the refresh,
// the reset and the context menu.
#include "comm/chart/CChartCtrl.h"
#include "comm/chart/CChartSerie.h"
#include "platform/CommandRouter.h"
#include "platform/CommandTarget.h"
#include "tests/comm/watchbar/WatchBarFixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>

namespace {

// Ten blank addresses, the rows expected for a watch table that holds no nodes. They are built
// from CWatchBar::kEmptyTableRows, so the expectation follows that constant.
const QStringList kTenEmptyRows(CWatchBar::kEmptyTableRows, QString());

} // namespace

// Grid(0) to Grid(2) are the first three tab pages themselves. Grid(3) is not a page but the
// channel grid inside the waveform view, which is the fourth page.
TEST_F(WatchBarTest, FourTabsAtTheBottomTheChannelGridLast) {
    const QTabWidget& tabs = *bar->Tabs();
    EXPECT_EQ(tabs.tabPosition(), QTabWidget::South);
    EXPECT_FALSE(tabs.tabsClosable());
    ASSERT_EQ(tabs.count(), 4);
    const QStringList texts{"监控1", "监控2", "监控3", "示波器"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tabs.tabText(i), texts[i]);
        EXPECT_EQ(tabs.widget(i), bar->Grid(i));
    }
    EXPECT_EQ(tabs.tabText(3), texts[3]);
    EXPECT_EQ(tabs.widget(3), &View());
    EXPECT_EQ(bar->Grid(3), View().ChannelGrid());
    EXPECT_EQ(bar->objectName(), QStringLiteral("bar32845"));
}

TEST_F(WatchBarTest, LoadWatchListsShowsStoredRowsAndTenRowsForAnEmptyTable) {
    Store(0, {"D1", "M7", "D100"});
    Store(2, {"C3"});
    // An empty table gets kEmptyTableRows blank nodes added to the project's table itself, so
    // Table(1) and Table(3) gain ten nodes each.
    ASSERT_TRUE(bar->LoadWatchLists());
    const struct {
        int grid;
        QStringList rows;
    } cases[] = {{0, {"D1", "M7", "D100"}}, {1, kTenEmptyRows}, {2, {"C3"}}, {3, kTenEmptyRows}};
    // Again on the same tables: the ten rows are stored now and come back as they are.
    for (int load = 0; load < 2; ++load) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "load " << load << ", grid " << c.grid);
            EXPECT_EQ(RowAddresses(c.grid), c.rows);
            // The grid points at the project's own table, which is why row commands in later tests
            // change Table(grid) as well.
            EXPECT_EQ(bar->Grid(c.grid)->GetTable(), &Table(c.grid));
            EXPECT_EQ(Table(c.grid).Nodes.GetCount(), c.rows.size());
        }
        // The second pass reloads tables that now hold ten blank nodes, which must come back as
        // ten rows, not twenty.
        ASSERT_TRUE(bar->LoadWatchLists());
    }

    // With no current project the load fails and the grids keep the rows they had.
    const ProjectManagerScope none(nullptr);
    EXPECT_FALSE(bar->LoadWatchLists());
    EXPECT_EQ(RowAddresses(0), cases[0].rows);
}

// On each of the four tabs, each row command must change only the active tab's grid and its table,
// by the count in added. The other three grids serve as controls.
TEST_F(WatchBarTest, RowCommandsActOnTheActiveTabsGridTheOscilloscopesIncluded) {
    ASSERT_TRUE(bar->LoadWatchLists());
    for (int tab = 0; tab < CWatchBar::kGridCount; ++tab) {
        SCOPED_TRACE(testing::Message() << "tab " << tab);
        ClickTab(tab);
        ASSERT_EQ(bar->ActiveGrid(), bar->Grid(tab));
        std::vector<int> rows;
        // Counts are taken fresh per tab because earlier tabs' commands have already changed their
        // own grids.
        for (int grid = 0; grid < CWatchBar::kGridCount; ++grid)
            rows.push_back(Rows(grid));
        const struct {
            const char* command;
            std::function<void()> run;
            int added;
        } steps[] = {
            {"add", [this] { bar->AddWatchRow(); }, 1},
            {"insert",
             [this, tab] {
                 // Row 0 is selected before the insert and row 2 before the delete, so both act at
                 // a chosen row.
                 ClickRow(tab, 0);
                 bar->InsertWatchRow();
             },
             1},
            {"batch",
             [this] {
                 // The dialog's first address type, start 0, one element.
                 m_prompts.DriveDialog([](QDialog& dialog) { Click(dialog, IDOK); });
                 // The batch command runs a modal dialog; DriveDialog queues the OK click so the
                 // call returns with one row added.
                 bar->AddWatchBatch();
             },
             1},
            {"delete",
             [this, tab] {
                 ClickRow(tab, 2);
                 bar->DeleteWatchRows();
             },
             -1},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.command);
            step.run();
            // Only the active tab's count moves. On tab 2, for example, 10 rows become 13 after
            // add, insert and batch, and 12 after the delete.
            rows[static_cast<std::size_t>(tab)] += step.added;
            for (int grid = 0; grid < CWatchBar::kGridCount; ++grid) {
                EXPECT_EQ(Rows(grid), rows[static_cast<std::size_t>(grid)]) << "grid " << grid;
                // Row count and node count must stay equal, so each command edits the table and
                // not only the view.
                EXPECT_EQ(Table(grid).Nodes.GetCount(), rows[static_cast<std::size_t>(grid)]) << "table " << grid;
            }
        }
    }
}

TEST_F(WatchBarTest, AGridWithoutATableShowsNoRowsAndItsRowCommandsDoNothing) {
    // A project with three watch tables: the oscilloscope's grid has none.
    auto& tables = project.GetMonitorTables().Tables;
    // Removes the table at index 3, leaving the project with tables 0 to 2.
    tables.DeleteAt(tables.FindIndex(3));
    Store(0, {"D1"});
    ASSERT_TRUE(bar->LoadWatchLists());
    // With no table, grid 3 shows no rows at all, not the ten blank rows of an empty table.
    EXPECT_EQ(bar->Grid(3)->GetTable(), nullptr);
    EXPECT_EQ(Rows(3), 0);

    const auto allCommands = [this] {
        bar->AddWatchRow();
        bar->InsertWatchRow();
        bar->AddWatchBatch();
        bar->DeleteWatchRows();
    };
    ClickTab(3);
    allCommands();
    EXPECT_EQ(Rows(3), 0);

    // After a reset no grid has a table, so nothing can reach the nodes the project is about to let go.
    bar->ResetWatch();
    for (int grid = 0; grid < CWatchBar::kGridCount; ++grid) {
        EXPECT_EQ(Rows(grid), 0) << "grid " << grid;
        EXPECT_EQ(bar->Grid(grid)->GetTable(), nullptr) << "grid " << grid;
    }
    ClickTab(0);
    allCommands();
    EXPECT_EQ(Rows(0), 0);
    // Commands after the reset must not reach the project's table, which still holds its one
    // stored node, D1.
    EXPECT_EQ(Table(0).Nodes.GetCount(), 1);
    // None of the eight command calls showed a prompt, the two batch calls included.
    EXPECT_TRUE(m_prompts.Shown().isEmpty());
}

TEST_F(WatchBarTest, RefreshOnAHiddenBarLeavesTheGridsAloneButTheOscilloscopeSamples) {
    Store(0, {"D5"});
    Store(3, {"D6", "D7"});
    SetD(5, 42);
    ASSERT_TRUE(bar->LoadWatchLists());
    const auto value = [this] {
        return bar->Grid(0)->model()->index(0, CStatusGridCtrl::ValueColumn).data().toString();
    };
    // While the bar is hidden, RefreshWatch skips the watch grids, so the value cell stays empty
    // although the monitor holds 42 for D5.
    bar->hide();
    bar->RefreshWatch();
    EXPECT_EQ(value(), QString());
    bar->show();
    bar->RefreshWatch();
    EXPECT_EQ(value(), QStringLiteral("42"));

    // Setting the index directly shows the oscilloscope page. Refreshing it while hidden still
    // samples and makes one series for each of D6 and D7.
    bar->Tabs()->setCurrentIndex(3);
    bar->hide();
    bar->RefreshWatch();
    EXPECT_EQ(View().Chart()->Series().size(), 2u);
}

TEST_F(WatchBarTest, AChannelGridOf300RowsRecords256Series) {
    QStringList addresses;
    for (int i = 0; i < 300; ++i)
        addresses << QStringLiteral("D%1").arg(i);
    Store(3, addresses);
    ASSERT_TRUE(bar->LoadWatchLists());
    ClickTab(3);
    bar->RefreshWatch();
    // The chart stops at 256 series, so rows 256 to 299 get none.
    ASSERT_EQ(View().Chart()->Series().size(), 256u);
    // The first refresh only creates series. The second, 100 ms later, adds one point to each.
    clock.Advance(100);
    bar->RefreshWatch();
    // Series IDs follow row order, so ID 255 is the last kept series. Its name is set by a
    // sampling refresh, so it reads D255 only after the second call.
    const CChartSerie* last = View().Chart()->FindSeries(255);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetName(), QStringLiteral("D255"));
    EXPECT_EQ(last->PointCount(), 1u);
}

TEST_F(WatchBarTest, ContextMenuOffersTheRowCommandsAndRunsThemThroughTheRouter) {
    // A frame that takes the row commands as the main frame does.
    CCmdTarget frame;
    // Only add and delete have handlers in this frame, so only those two entries are enabled when
    // the bar routes through it.
    frame.MapCommand(32971, [this] { bar->AddWatchRow(); });
    frame.MapCommand(32972, [this] { bar->DeleteWatchRows(); });
    CommandRouter router;
    router.SetFrame(&frame);
    ASSERT_TRUE(bar->LoadWatchLists());
    ClickTab(1);

    const struct {
        bool routed;
        const char* entry;
        int added;
    } cases[] = {{false, "增加行", 0}, {true, "增加行", 1}, {true, "删除行", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        bar->SetCommandRouter(c.routed ? &router : nullptr);
        QList<std::pair<unsigned, QString>> entries;
        QStringList enabled;
        // The popup runs its own event loop inside sendEvent, so a zero-delay timer inspects it
        // from that loop. It clicks the chosen entry only if enabled, and otherwise closes the
        // popup so sendEvent returns.
        QTimer::singleShot(0, [&] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(popup, nullptr);
            QAction* chosen = nullptr;
            for (QAction* action : popup->actions()) {
                // Each action's data holds its command ID, recorded with its text to check both
                // order and routing.
                entries << std::pair{action->data().toUInt(), action->text()};
                if (action->isEnabled())
                    enabled << action->text();
                if (action->text() == QString::fromUtf8(c.entry))
                    chosen = action;
            }
            if (chosen && chosen->isEnabled())
                QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(chosen).center());
            else
                popup->close();
        });
        const int before = Rows(1);
        QWidget* cells = bar->Grid(1)->viewport();
        const QPoint point(20, 20);
        // A mouse context event at (20, 20) in the grid's viewport, with the matching global
        // position.
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, cells->mapToGlobal(point));
        QApplication::sendEvent(cells, &event);
        const QList<std::pair<unsigned, QString>> expected{
            {33039, "插入行"}, {32971, "增加行"}, {32972, "删除行"}, {33041, "批量监控"}};
        EXPECT_EQ(entries, expected);
        EXPECT_EQ(enabled, c.routed ? QStringList({"增加行", "删除行"}) : QStringList());
        EXPECT_EQ(Rows(1), before + c.added);
    }
}
