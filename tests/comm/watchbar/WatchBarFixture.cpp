/*
 * Sets up a watch bar over a project whose monitor is a FakeWatchMonitor, with helpers to store
 * watch addresses, read grid rows and click tabs and rows. SetUp loads the watch model before
 * creating the bar, and shows the bar at a fixed size so that clicks land on laid-out widgets.
 */
#include "tests/comm/watchbar/WatchBarFixture.h"

#include "platform/widgets/SliderBoth.h"
#include "tests/support/EventLoop.h"

#include <QTabBar>
#include <QTabWidget>

WatchBarTest::WatchBarTest() : project(std::make_unique<FakeWatchMonitor>()) {
    // The project owns the monitor; the cast is valid because the constructor handed it a
    // FakeWatchMonitor.
    monitor = static_cast<FakeWatchMonitor*>(project.GetMonitor());
}

void WatchBarTest::SetUp() {
    PelmiraDialogTest::SetUp();
    ASSERT_TRUE(LoadWatchModel(project));
    bar = std::make_unique<CWatchBar>(m_resources, QStringLiteral("监控"));
    bar->resize(1100, 480);
    bar->show();
}

CAddrMonitorTable& WatchBarTest::Table(int index) {
    return *project.GetMonitorTables().Tables.GetAt(index);
}

void WatchBarTest::Store(int table, const QStringList& addresses) {
    for (const QString& address : addresses) {
        // Appended nodes carry only an address; the bar sees them when it loads its watch lists.
        auto node = std::make_unique<CAddrMonitorNode>();
        node->Address = address;
        Table(table).Nodes.AddTail(std::move(node));
    }
}

QStringList WatchBarTest::RowAddresses(int grid) const {
    QStringList addresses;
    const QAbstractItemModel& model = *bar->Grid(grid)->model();
    for (int row = 0; row < model.rowCount(); ++row)
        addresses << model.index(row, CStatusGridCtrl::AddressColumn).data().toString();
    return addresses;
}

void WatchBarTest::ClickTab(int index) {
    QTabBar* tabs = bar->Tabs()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    // Fails the test if the click did not switch the tab.
    ASSERT_EQ(bar->Tabs()->currentIndex(), index);
}

void WatchBarTest::ClickRow(int grid, int row) {
    CStatusGridCtrl& view = *bar->Grid(grid);
    const QRect cell = view.visualRect(view.model()->index(row, CStatusGridCtrl::WidthColumn));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
}

void WatchBarTest::WaitForSlider() {
    const SliderBoth& slider = *View().Slider();
    // The first paint places the thumbs on the track's row.
    const int thumbTop = SliderBoth::kThumbOffset - slider.LowThumb().width() - 1;
    // ProcessEventsUntil waits for that first paint rather than assuming it has already run.
    ASSERT_TRUE(ProcessEventsUntil([&] { return slider.LowThumb().y() == thumbTop; }));
}
