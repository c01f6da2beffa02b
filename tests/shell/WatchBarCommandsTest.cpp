// The watch bar in the frame: its grids follow the project through new, save, close and open, a failed open
// leaves no grid on a freed table, and the row commands and the bar's context menu reach the active grid.
#include "comm/dialogs/CStatusGridCtrl.h"
#include "comm/watchbar/CWatchBar.h"
#include "project/CAddrMonitorTable.h"
#include "project/CAddrMonitorTableCollection.h"
#include "tests/shell/ProjectCommandsFixture.h"
#include "tests/support/EventLoop.h"

#include <QMenu>
#include <QTabWidget>

namespace {

using enum ProjectCommands::Command;

constexpr unsigned kAddRow = 32971;

class WatchBarCommandsTest : public ProjectCommandsFixture {
protected:
    CWatchBar& Bar() const { return *frame->WatchBar(); }
    int Rows(int grid) const { return Bar().Grid(grid)->model()->rowCount(); }
    QString Address(int grid, int row) const {
        return Bar().Grid(grid)->model()->index(row, CStatusGridCtrl::AddressColumn).data().toString();
    }
    CAddrMonitorTable* Table(int index) const { return Document().GetMonitorTables().Tables.GetAt(index); }
    // The bar in front of the output bar it shares its place with.
    void ShowBar() {
        Bar().raise();
        ASSERT_TRUE(ProcessEventsUntil([this] { return Bar().isVisible(); }));
    }
};

TEST_F(WatchBarCommandsTest, TheGridsFollowTheProjectThroughNewSaveCloseAndOpen) {
    NewProject();
    for (int grid = 0; grid < CWatchBar::kGridCount; ++grid) {
        EXPECT_EQ(Rows(grid), CWatchBar::kEmptyTableRows) << "grid " << grid;
        EXPECT_EQ(Bar().Grid(grid)->GetTable(), Table(grid)) << "grid " << grid;
    }
    QAbstractItemModel& rows = *Bar().Grid(0)->model();
    rows.setData(rows.index(0, CStatusGridCtrl::AddressColumn), QStringLiteral("D5"));
    SaveAs(Work(QStringLiteral("plant")));

    ASSERT_TRUE(frame->Router().Execute(kCloseProject));
    for (int grid = 0; grid < CWatchBar::kGridCount; ++grid) {
        EXPECT_EQ(Rows(grid), 0) << "grid " << grid;
        EXPECT_EQ(Bar().Grid(grid)->GetTable(), nullptr) << "grid " << grid;
    }

    ASSERT_TRUE(frame->OpenProjectFile(Work(QStringLiteral("plant.szp"))));
    EXPECT_EQ(Rows(0), CWatchBar::kEmptyTableRows);
    EXPECT_EQ(Address(0, 0), QStringLiteral("D5"));
    EXPECT_EQ(Bar().Grid(0)->GetTable(), Table(0));
}

TEST_F(WatchBarCommandsTest, AFailedOpenLeavesNoGridOnTheTablesItReplaced) {
    NewProject();
    SaveAs(Work(QStringLiteral("cut")));
    // The file ends inside its last section: the watch tables were read and replaced before the read failed.
    QFile file(Work(QStringLiteral("cut.szp")));
    ASSERT_TRUE(file.resize(file.size() - 2));
    const CAddrMonitorTable* before = Table(0);
    prompts.AnswerMessageBox(IDOK);
    EXPECT_FALSE(frame->OpenProjectFile(file.fileName()));
    ASSERT_NE(Table(0), before);
    ShowBar();
    ASSERT_TRUE(Enabled(kAddRow));
    frame->Router().Execute(kAddRow);
    for (int grid = 0; grid < CWatchBar::kGridCount; ++grid) {
        EXPECT_EQ(Rows(grid), 0) << "grid " << grid;
        EXPECT_EQ(Bar().Grid(grid)->GetTable(), nullptr) << "grid " << grid;
    }
}

TEST_F(WatchBarCommandsTest, RowCommandsAndTheContextMenuReachTheActiveGridWhileTheBarIsVisible) {
    EXPECT_FALSE(Enabled(kAddRow));
    NewProject();
    ShowBar();
    Bar().Tabs()->setCurrentIndex(2);
    ASSERT_TRUE(Enabled(kAddRow));
    ASSERT_TRUE(frame->Router().Execute(kAddRow));
    EXPECT_EQ(Rows(2), CWatchBar::kEmptyTableRows + 1);

    const std::unique_ptr<QMenu> menu = Bar().BuildContextMenu();
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions()) {
        if (action->data().toUInt() == kAddRow) {
            EXPECT_TRUE(action->isEnabled());
            action->trigger();
        }
    }
    EXPECT_EQ(Rows(2), CWatchBar::kEmptyTableRows + 2);
    EXPECT_EQ(Rows(0), CWatchBar::kEmptyTableRows);

    Bar().hide();
    EXPECT_FALSE(Enabled(kAddRow));
}

} // namespace
