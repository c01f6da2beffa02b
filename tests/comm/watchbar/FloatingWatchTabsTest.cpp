// The watch bar's tabs dragged off into floating windows: the one in front is the active tab, which the refresh
// shows and the row commands and the context menu act on; one behind another does nothing.
#include "comm/chart/CChartCtrl.h"
#include "comm/chart/CChartSerie.h"
#include "platform/CommandRouter.h"
#include "platform/CommandTarget.h"
#include "platform/widgets/CBCGPTabWnd.h"
#include "tests/comm/watchbar/WatchBarFixture.h"
#include "tests/support/TabDrag.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>

namespace {

class FloatingWatchTabsTest : public WatchBarTest {
protected:
    QString Value(int grid) const {
        return bar->Grid(grid)->model()->index(0, CStatusGridCtrl::ValueColumn).data().toString();
    }
    // The tab of the grid (the oscilloscope's for the channel grid) dragged off the bar.
    QWidget* Float(int grid) {
        QWidget* page = grid == 3 ? static_cast<QWidget*>(&View()) : bar->Grid(grid);
        QWidget* floating = TabDrag::DragOff(*bar->Tabs(), bar->Tabs()->indexOf(page), QPoint(40 * grid, -200));
        EXPECT_NE(floating, nullptr) << "grid " << grid;
        return floating;
    }
    size_t Points() const {
        const CChartSerie* series = View().Chart()->FindSeries(0);
        return series ? series->PointCount() : 0;
    }
};

} // namespace

TEST_F(FloatingWatchTabsTest, TheFloatingTabInFrontIsRefreshedAndTakesTheRowCommands) {
    Store(0, {"D5"});
    Store(1, {"D6"});
    SetD(5, 42);
    SetD(6, 43);
    ASSERT_TRUE(bar->LoadWatchLists());
    QWidget* floating = Float(1);
    ASSERT_NE(floating, nullptr);
    ClickTab(0);
    ASSERT_EQ(bar->Tabs()->currentWidget(), bar->Grid(0));

    ASSERT_TRUE(TabDrag::BringToFront(*floating));
    EXPECT_EQ(bar->ActiveGrid(), bar->Grid(1));
    bar->RefreshWatch();
    EXPECT_EQ(Value(1), QStringLiteral("43"));
    EXPECT_EQ(Value(0), QString()) << "the bar's current tab is behind the floating one";
    bar->AddWatchRow();
    EXPECT_EQ(Rows(1), 2);
    EXPECT_EQ(Rows(0), 1);

    // The context menu of the floating grid: its rows commands reach it through the frame's route.
    CCmdTarget frame;
    frame.MapCommand(32971, [this] { bar->AddWatchRow(); });
    CommandRouter router;
    router.SetFrame(&frame);
    bar->SetCommandRouter(&router);
    QTimer::singleShot(0, [] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        for (QAction* action : popup->actions())
            if (action->data().toUInt() == 32971)
                QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(action).center());
        popup->close();
    });
    QWidget* cells = bar->Grid(1)->viewport();
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(20, 20), cells->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(cells, &request);
    EXPECT_EQ(Rows(1), 3);
    EXPECT_EQ(Rows(0), 1);

    // The bar in front again: its current tab is the active one, the floating one keeps what it showed.
    SetD(6, 44);
    ASSERT_TRUE(TabDrag::BringToFront(*bar));
    EXPECT_EQ(bar->ActiveGrid(), bar->Grid(0));
    bar->RefreshWatch();
    EXPECT_EQ(Value(0), QStringLiteral("42"));
    EXPECT_EQ(Value(1), QStringLiteral("43"));
    bar->AddWatchRow();
    EXPECT_EQ(Rows(0), 2);
    EXPECT_EQ(Rows(1), 3);
}

TEST_F(FloatingWatchTabsTest, AFloatingTabBehindAnotherDoesNothing) {
    Store(1, {"D6"});
    Store(3, {"D7"});
    SetD(6, 43);
    ASSERT_TRUE(bar->LoadWatchLists());
    QWidget* grid = Float(1);
    QWidget* oscilloscope = Float(3);
    ASSERT_TRUE(grid && oscilloscope);

    // The oscilloscope in front samples; the grid behind it shows nothing.
    ASSERT_TRUE(TabDrag::BringToFront(*oscilloscope));
    bar->RefreshWatch();
    ASSERT_EQ(View().Chart()->Series().size(), 1u);
    clock.Advance(100);
    bar->RefreshWatch();
    EXPECT_EQ(Points(), 1u);
    EXPECT_EQ(Value(1), QString());

    // The grid in front shows its values; the oscilloscope behind it records nothing.
    ASSERT_TRUE(TabDrag::BringToFront(*grid));
    clock.Advance(100);
    bar->RefreshWatch();
    EXPECT_EQ(Value(1), QStringLiteral("43"));
    EXPECT_EQ(Points(), 1u);
    bar->AddWatchRow();
    EXPECT_EQ(Rows(1), 2);
    EXPECT_EQ(Rows(3), 1);

    // Back on the bar by a drag and by closing: the bar's tabs stand in their order again.
    TabDrag::DragOnto(*oscilloscope, *bar->Tabs());
    ASSERT_TRUE(grid->close());
    const QStringList texts{"监控1", "监控2", "监控3", "示波器"};
    ASSERT_EQ(bar->Tabs()->count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bar->Tabs()->tabText(i), texts[i]);
    EXPECT_EQ(bar->Tabs()->widget(1), bar->Grid(1));
    EXPECT_EQ(bar->Tabs()->widget(3), &View());
}
