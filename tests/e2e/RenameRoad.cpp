/*
 * Hosts a running app for the rename tests. The constructor writes a config that selects the
 * resource library, then starts the app as the first road step; the destructor exits the app as a
 * last step unless a test has already exited it. OpenScene fills a new project with the scene,
 * saves it, closes it and opens it again, can move PUMPS into a second tab group, then settles the
 * layout. The other members find units and views, open windows from the tree, type into the user
 * table and choose context entries, all through simulated clicks. Settle runs before images are
 * taken, so every visible ladder view is laid out whole first.
 */
#include "tests/e2e/RenameRoad.h"

#include "codegen/CodeProjectExtension.h"
#include "ladder/CLogicProg.h"
#include "ladder/widgets/CLogicProgView.h"
#include "project/CProjectManager.h"
#include "project/SymbolTableModel.h"
#include "project/symboleditor/CSymbolGridCtrl.h"
#include "project/symboleditor/CSymbolTableView.h"
#include "shell/CMDITabGroups.h"
#include "shell/CMainFrame.h"
#include "shell/ProjectCommands.h"
#include "shell/ProjectContentCommands.h"
#include "shell/SettingsCommands.h"
#include "tests/e2e/ProjectSteps.h"
#include "tests/support/EventLoop.h"
#include "tests/support/HeldImage.h"
#include "tests/support/TabDrag.h"
#include "tests/support/UserInput.h"

#include <QMdiArea>
#include <QTabBar>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// Command id of the context entry offered when a tab is dragged off its strip; choosing it moves
// the tab into a new group to the right.
constexpr unsigned kNewVerticalTabGroup = 32965;

} // namespace

RenameRoad::RenameRoad(const QByteArray& library) {
    // Written before the start step, so this language choice is in place in the folder when the
    // app starts with it.
    folder.Write(u"config.ini"_s, "[LANG]\r\nLANG=" + library + "\r\n");
    road.Step("start", [&] {
        // The app sits in an optional so it can be built inside a step, where a failure to start
        // stops the road.
        app.emplace(folder);
        ASSERT_TRUE(app->Started());
        app->Frame().resize(1280, 900);
    });
}

RenameRoad::~RenameRoad() {
    // Skipped when the app never came up or a test already exited it.
    if (app && !app->Exited())
        road.Step("exit", [&] { app->Exit(); });
}

CProjectManager& RenameRoad::Document() const {
    return Frame().GetDocument();
}

CObjectList<CLogicProg>& RenameRoad::Units() const {
    return Frame().GetCodeExtension()->GetProgramUnits().GetUnits();
}

CLogicProg* RenameRoad::Unit(const QString& label) const {
    // Linear search by address label: the first match wins, and the result is null when no unit
    // has the label.
    for (CLogicProg* unit : Units())
        if (unit->GetAddressLabel() == label)
            return unit;
    return nullptr;
}

void RenameRoad::OpenScene(unsigned mode, const RenameScene& scene, const QString& name) {
    ProjectSteps::NewProject(*app, prompts, u"QX3-16MR"_s);
    // The button of the mode shown is greyed.
    if (Document().GetSoftwareConfig().EditorOption().displayMode != int(mode - SettingsCommands::kShowSymbols)) {
        ASSERT_TRUE(app->ClickToolButton(mode));
    }
    ASSERT_TRUE(RunUntilIdle());
    scene.Fill(Frame());
    // Fill asserts inside a void function, and such a failure returns only from Fill; this check
    // stops OpenScene as well.
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ProjectSteps::SaveAs(*app, prompts, Work(name));
    // The project is saved, closed and opened again, so the windows come up as they do for a user
    // opening the file.
    Reopen(name);
    // A pumpsType below zero means the scene has no PUMPS unit, so no second group is made.
    if (scene.pumpsType >= 0)
        OpenBeside(scene.PumpsEntry());
    Settle();
}

void RenameRoad::Reopen(const QString& name) {
    ProjectSteps::Close(*app);
    prompts.AnswerFileDialog(Work(name));
    ASSERT_TRUE(app->ClickMenuCommand(ProjectCommands::kOpenProject));
    ASSERT_TRUE(Frame().IsProjectLoaded());
    ASSERT_NE(View(Units().GetHead()), nullptr) << "the main program's window did not open";
}

CLogicProgView* RenameRoad::View(const CLogicProg* unit) const {
    // findChildren also returns views on hidden tabs, so only a visible view counts; the first one
    // found wins.
    for (CLogicProgView* view : Frame().findChildren<CLogicProgView*>())
        if (view->GetUnit() == unit && view->isVisible())
            return view;
    return nullptr;
}

CLogicProgView* RenameRoad::OpenUnit(const QString& entry) {
    QTreeWidgetItem* item = app->TreeItem(entry);
    EXPECT_NE(item, nullptr) << entry.toStdString();
    if (!item)
        return nullptr;
    app->ClickTreeItem(*item, Qt::LeftButton, true);
    CLogicProgView* view = nullptr;
    EXPECT_TRUE(ProcessEventsUntil([&] {
        view = qobject_cast<CLogicProgView*>(app->ActiveDocument());
        // The predicate compares the view's label:name with the entry, so it waits for this unit
        // rather than whichever view was in front.
        return view && view->GetUnit()->GetAddressLabel() + u':' + view->GetUnit()->GetName() == entry;
    })) << entry.toStdString();
    return view;
}

void RenameRoad::OpenBeside(const QString& entry) {
    ASSERT_NE(OpenUnit(entry), nullptr);
    // The main program is alone in group 0, so the tab just opened is the last on that bar.
    // Dragging it 300 pixels down off the strip brings up the menu that holds the new-group entry.
    QTabBar* bar = Frame().GetMDIArea()->Group(0)->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    const QPoint tab = bar->tabRect(bar->count() - 1).center();
    ASSERT_TRUE(app->ChooseContextEntry([&] { TabDrag::Drag(*bar, tab, tab + QPoint(0, 300)); }, kNewVerticalTabGroup));
    // Exactly two groups must result: the main program on the left and the unit on the right.
    ASSERT_EQ(Frame().GetMDIArea()->GroupCount(), 2);
}

void RenameRoad::Settle() {
    ASSERT_TRUE(RunUntilIdle());
    // Waits until the unit of every visible ladder view has its networks laid out whole, then runs
    // idle work once more before anything is captured.
    ASSERT_TRUE(ProcessEventsUntil([this] {
        for (CLogicProgView* view : Frame().findChildren<CLogicProgView*>())
            if (view->isVisible() && !view->GetUnit()->GetLaidOutNetworks().IsWhole())
                return false;
        return true;
    }));
    ASSERT_TRUE(RunUntilIdle());
}

Held RenameRoad::HeldNow(const QString& pumpsLabel) {
    Held held;
    Settle();
    // Only the viewport is captured, not the tab strip or the window frame.
    CLogicProgView* main = View(Units().GetHead());
    EXPECT_NE(main, nullptr);
    if (main)
        held.main = HeldImage(*main->viewport());
    // When no unit carries this label, pumps stays empty in the result.
    if (CLogicProg* pumps = Unit(pumpsLabel)) {
        // In front of its group, where the table may lie over it.
        if (CLogicProgView* view = OpenUnit(pumps->GetAddressLabel() + u':' + pumps->GetName())) {
            Settle();
            held.pumps = HeldImage(*view->viewport());
        }
    }
    return held;
}

void RenameRoad::TypeInTable(int row, int column, const QString& text) {
    CSymbolGridCtrl& grid = OpenUserTable();
    TypeIntoCell(grid, grid.model()->index(row, column), text);
}

CSymbolGridCtrl& RenameRoad::OpenUserTable() {
    // The user table is taken to be the document's last symbol table; its tree entry is found by
    // the table's name and double-clicked.
    const QString name = Document().GetSymbolTables().GetTables().GetTail()->Name();
    app->ClickTreeItem(*app->TreeItem(name), Qt::LeftButton, true);
    CSymbolTableView* table = nullptr;
    EXPECT_TRUE(ProcessEventsUntil([&] {
        table = qobject_cast<CSymbolTableView*>(app->ActiveDocument());
        return table != nullptr;
    }));
    return *table->GetGrid();
}

QPoint RenameRoad::CellPoint(CSymbolGridCtrl& grid, int row, int column) const {
    // Centre of the cell's rectangle in viewport coordinates, mapped to the screen because
    // UserInput clicks at screen points.
    return UserInput::ScreenPoint(*grid.viewport(), grid.visualRect(grid.model()->index(row, column)).center());
}

void RenameRoad::ChooseInCellMenu(CSymbolGridCtrl& grid, int row, unsigned command) {
    // The address cell is left-clicked first to make its row current, then right-clicked to bring
    // up the menu.
    const QPoint cell = CellPoint(grid, row, SymbolTableModel::AddressColumn);
    UserInput::Click(cell);
    ASSERT_TRUE(app->ChooseContextEntry([&] { UserInput::Click(cell, Qt::RightButton); }, command));
}

void RenameRoad::ChooseInTreeMenu(const QString& entry, unsigned command) {
    QTreeWidgetItem* item = app->TreeItem(entry);
    ASSERT_NE(item, nullptr) << entry.toStdString();
    ASSERT_TRUE(app->ChooseContextEntry([&] { app->ClickTreeItem(*item, Qt::RightButton); }, command));
}

void RenameRoad::ChangeProperties(const QString& entry, const std::function<void(QDialog&)>& fill) {
    // The dialog driver is queued before the menu choice that opens the properties dialog.
    prompts.DriveDialog(fill);
    ChooseInTreeMenu(entry, ProjectContentCommands::kProgramUnitProperties);
}

QStringList RenameRoad::MessagesSince(qsizetype from) const {
    QStringList messages;
    // `from` is an index into Shown(), such as a size taken before an action. Only message boxes
    // are kept; other prompt kinds are skipped.
    for (qsizetype i = from; i < prompts.Shown().size(); ++i)
        if (prompts.Shown()[i].kind == ShownPrompt::Kind::MessageBox)
            messages << prompts.Shown()[i].text;
    return messages;
}
