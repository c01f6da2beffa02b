// The frame's hooks into its ladder windows, through a real ladder window of a new project: which window is
// active, the undo drop-downs over the view's steps, the refresh timer's repaint and the operand display's
// new layout.
#include "ladder/CNetwork.h"
#include "project/SymbolTableModel.h"
#include "ladder/widgets/CLogicProgView.h"
#include "shell/OnlineCommands.h"
#include "shell/SettingsCommands.h"
#include "tests/ladder/RungBuilder.h"
#include "tests/shell/ProjectTreeClicks.h"
#include "tests/shell/frame/LadderWindowFixture.h"
#include "tests/shell/frame/UndoDropDownDriver.h"
#include "tests/support/EventLoop.h"

#include "shell/CMDITabGroups.h"

#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>

namespace {

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    // Installs itself as the widget's event filter, so each event sent to the widget passes
    // through eventFilter before the widget handles it.
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false passes every event on to the widget: the filter only counts paints and
        // never swallows one.
        return false;
    }
    int paints = 0;
};

// DrivenFrame hands the fixture's frame to UndoDropDownDriver, whose helpers find the undo and
// redo buttons on that frame's toolbar.
class LadderWindowSeamsTest : public LadderWindowFixture, protected UndoDropDownDriver {
protected:
    const CMainFrame& DrivenFrame() const override { return *frame; }

    // The unit's window, opened through the frame; its view.
    CLogicProgView* OpenWindow(CLogicProg* unit) {
        // Opening goes through the frame, so the view is read back from whichever MDI window
        // became active. The result is null when none is active or the active window does not hold
        // a CLogicProgView.
        frame->OpenProgramUnit(unit);
        QMdiSubWindow* active = frame->MDIGetActive();
        return active != nullptr ? qobject_cast<CLogicProgView*>(active->widget()) : nullptr;
    }
    // Runs a network command of the active window's view on the unit's first network.
    void OnFirstNetwork(unsigned id) {
        // The first network's control becomes that network's active child, and the network becomes
        // the unit's active child, so the view's network commands act on it.
        CNetwork* first = main->GetNetworkAt(0);
        first->SetActiveChild(&first->GetControl());
        main->SetActiveChild(first);
        // Refreshed before Execute so the command states match the selection just made; the
        // assertion needs Execute to report that the command ran.
        frame->RefreshCommands();
        ASSERT_TRUE(frame->Router().Execute(id)) << id;
    }
};

TEST_F(LadderWindowSeamsTest, AnOpenLadderWindowIsTheActiveViewAndEnablesTheOtherOperandDisplays) {
    // Listed in the order of the displayMode values, so modes[mode] is the command that sets
    // displayMode to mode.
    const unsigned modes[] = {SettingsCommands::kShowSymbols, SettingsCommands::kShowAddresses,
                              SettingsCommands::kShowBoth};
    // A new project opens its main program's window.
    QMdiSubWindow* active = frame->MDIGetActive();
    auto* view = active != nullptr ? qobject_cast<CLogicProgView*>(active->widget()) : nullptr;
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(frame->IsLadderViewActive());
    EXPECT_EQ(frame->ActiveUndoHistory(), &view->GetUndoHistory());
    const int current = Document().GetSoftwareConfig().EditorOption().displayMode;
    // Only the mode already in use is greyed. With displayMode 0, for example, kShowSymbols is
    // disabled and the other two are enabled.
    for (int mode = 0; mode < 3; ++mode)
        EXPECT_EQ(Enabled(modes[mode]), mode != current) << mode;

    // Closed windows leave the MDI area only once events are processed, so the checks wait for the
    // document list to empty.
    frame->CloseAllDocuments();
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->GetMDIArea()->Documents().isEmpty(); }));
    // With no window left, there is no active ladder view, no undo history is offered, and every
    // display mode command is disabled.
    EXPECT_FALSE(frame->IsLadderViewActive());
    EXPECT_EQ(frame->ActiveUndoHistory(), nullptr);
    for (const unsigned id : modes)
        EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(LadderWindowSeamsTest, AUnitReopenedAfterClosingAllIsTheActiveLadderView) {
    // Closed windows go at the event loop's next turn: a reopen in the same turn must not find the closing one.
    for (const bool eventLoopFirst : {false, true}) {
        ASSERT_NE(OpenWindow(main), nullptr);
        frame->CloseAllDocuments();
        if (eventLoopFirst) {
            ASSERT_TRUE(ProcessEventsUntil([&] { return frame->GetMDIArea()->Documents().isEmpty(); }));
        }
        CLogicProgView* view = OpenWindow(main);
        ASSERT_NE(view, nullptr) << eventLoopFirst;
        EXPECT_EQ(view->GetUnit(), main);
        EXPECT_TRUE(frame->IsLadderViewActive());
        EXPECT_EQ(frame->ActiveUndoHistory(), &view->GetUndoHistory());
        // Processing events lets a window closed in this same turn go, so exactly one document is
        // left: the reopened one.
        QApplication::processEvents();
        ASSERT_EQ(frame->GetMDIArea()->Documents().size(), 1) << eventLoopFirst;
        EXPECT_EQ(frame->MDIGetActive()->widget(), view);
        EXPECT_TRUE(view->isVisible());
    }
}

TEST_F(LadderWindowSeamsTest, TheUndoDropDownListsTheViewsStepsAndItsReleaseUndoesThem) {
    CLogicProgView* view = OpenWindow(main);
    ASSERT_NE(view, nullptr);
    // Two inserts and one delete leave one network more than at the start and three steps on the
    // view's undo side.
    const qsizetype networks = main->GetNetworkCount();
    OnFirstNetwork(CLogicProgView::kInsertNetwork);
    OnFirstNetwork(CLogicProgView::kInsertNetwork);
    OnFirstNetwork(CLogicProgView::kDeleteNetwork);
    ASSERT_EQ(main->GetNetworkCount(), networks + 1);
    frame->RefreshCommands();

    QStringList names;
    QStringList redoNames;
    // Releasing on row 2, the third name, undoes all three steps at once. That brings the network
    // count back to where it began and leaves no undo step.
    ASSERT_TRUE(OpenDropDown(UndoHistory::kUndoCommand, [&](CUndoButton& button) {
        names = button.Names();
        ReleaseOn(button, 2);
    }));
    // The most recent step comes first, so the delete's name heads the undo list and ends the redo
    // list below.
    EXPECT_EQ(names, (QStringList{"删除网格", "插入网格", "插入网格"}));
    EXPECT_EQ(main->GetNetworkCount(), networks);
    EXPECT_EQ(main->GetCommandManager().GetUndoCount(), 0);

    // Refreshed again so the redo button sees the steps just undone.
    frame->RefreshCommands();
    ASSERT_TRUE(OpenDropDown(UndoHistory::kRedoCommand, [&](CUndoButton& button) {
        redoNames = button.Names();
        // Releasing on row 0 redoes only the oldest undone step, the first insert, which leaves
        // exactly one network more than at the start.
        ReleaseOn(button, 0);
    }));
    EXPECT_EQ(redoNames, (QStringList{"插入网格", "插入网格", "删除网格"}));
    EXPECT_EQ(main->GetNetworkCount(), networks + 1);
}

TEST_F(LadderWindowSeamsTest, TheRefreshTimerRepaintsTheVisibleLadderView) {
    CLogicProgView* view = OpenWindow(main);
    ASSERT_NE(view, nullptr);
    // The counter starts only after the viewport is shown and its pending paints have run, so
    // every paint it counts follows the timer tick.
    ASSERT_TRUE(ProcessEventsUntil([&] { return view->viewport()->isVisible(); }));
    QApplication::processEvents();
    PaintCounter counter(*view->viewport());
    // One refresh tick, called directly with no monitor started, must lead to a repaint of the
    // visible view.
    frame->GetOnlineCommands().OnTimer();
    EXPECT_TRUE(ProcessEventsUntil([&] { return counter.paints > 0; }));
}

TEST_F(LadderWindowSeamsTest, AChangeOfOperandDisplayShowsInTheOtherUnitsWindowsToo) {
    // The subroutine's window shows its relay by the relay's symbol.
    CLogicProg* sub = *std::next(Units().begin());
    // The unit after main in the unit list; its first network gets one rung, and the text box of
    // M5's first operand is kept, since that is the text the window displays.
    CLadderDiagram& diagram = sub->GetNetworkAt(0)->GetDiagram();
    RungBuilder::Fill(diagram, QStringLiteral("LD(M5) OUT(Y1)"));
    const CTextBox& relay = *RungBuilder::ElementOf(diagram, QStringLiteral("M5"))->GetOperands().GetAt(0);
    // A new user symbol table whose row 0 maps address M5 to a symbol; both cells must be accepted
    // for the display checks to mean anything.
    CSymbolTable& table = *Document().GetSymbolTables().AddUserSymbolTable();
    SymbolTableModel symbols(Document(), table);
    ASSERT_TRUE(symbols.CommitCell(0, SymbolTableModel::AddressColumn, QStringLiteral("M5")));
    ASSERT_TRUE(symbols.CommitCell(0, SymbolTableModel::SymbolColumn, QStringLiteral("FILL_RELAY")));
    // Opens the unit's window and waits until its viewport is visible and taller than 200 pixels.
    // It then grabs the viewport, which renders it at once, before the relay's text is checked.
    const auto shown = [this](CLogicProg* unit) {
        CLogicProgView* view = OpenWindow(unit);
        ASSERT_NE(view, nullptr);
        // Shown at the size of the tabbed window, the first network in sight.
        ASSERT_TRUE(
            ProcessEventsUntil([&] { return view->viewport()->isVisible() && view->viewport()->height() > 200; }));
        view->viewport()->grab();
    };
    shown(sub);
    EXPECT_EQ(relay.GetText(), QStringLiteral("FILL_RELAY"));

    // Changed while the main program's window is the active one.
    shown(main);
    // The mode changes while main's window is active. When the subroutine's window is shown again,
    // it must display the address instead of the symbol.
    ASSERT_TRUE(frame->Router().Execute(SettingsCommands::kShowAddresses));
    shown(sub);
    EXPECT_EQ(relay.GetText(), QStringLiteral("M5"));
}

TEST_F(LadderWindowSeamsTest, AUnitOpenedFromTheTreeUndoesAndRedoesThroughTheFrameAndItsWindowCloses) {
    // Starting with no windows means the window that opens below can only come from the tree.
    frame->CloseAllDocuments();
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->GetMDIArea()->Documents().isEmpty(); }));
    CLogicProg* sub = *std::next(Units().begin());
    CProjectTreeCtrl& tree = *frame->ProjectTree();
    // The tree labels a program unit by its address label, a colon and its name.
    QTreeWidgetItem* item = ProjectTreeClicks::Find(tree, CProjectTreeCtrl::ItemKind::ProgramUnit,
                                                    sub->GetAddressLabel() + QLatin1Char(':') + sub->GetName());
    ASSERT_NE(item, nullptr);
    ProjectTreeClicks::DoubleClick(tree, item);
    QMdiSubWindow* window = frame->MDIGetActive();
    ASSERT_NE(window, nullptr);
    auto* view = qobject_cast<CLogicProgView*>(window->widget());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetUnit(), sub);
    ASSERT_TRUE(ProcessEventsUntil([&] { return view->viewport()->isVisible(); }));

    // The second network selected whole through its handle, then a network inserted in front of it.
    const qsizetype networks = sub->GetNetworkCount();
    // PaintNow makes the display rects current. The click lands 10 pixels right of and 40 below
    // the second network's top, converted to viewport coordinates by subtracting the scroll
    // offset.
    view->PaintNow();
    const CRect second = sub->GetNetworkAt(1)->GetDisplayRect();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(second.left + 10, second.top + 40 - view->verticalScrollBar()->value()));
    frame->RefreshCommands();
    // There is no undo step yet, because the click only selects.
    ASSERT_FALSE(Enabled(CLogicProgView::kUndo));
    ASSERT_TRUE(frame->Router().Execute(CLogicProgView::kInsertNetwork));
    ASSERT_EQ(sub->GetNetworkCount(), networks + 1);

    frame->RefreshCommands();
    // Undo and redo both run through the frame's router and act on the subroutine's own networks.
    ASSERT_TRUE(frame->Router().Execute(CLogicProgView::kUndo));
    EXPECT_EQ(sub->GetNetworkCount(), networks);
    EXPECT_FALSE(Enabled(CLogicProgView::kUndo));
    ASSERT_TRUE(frame->Router().Execute(CLogicProgView::kRedo));
    EXPECT_EQ(sub->GetNetworkCount(), networks + 1);
    EXPECT_TRUE(Document().IsModified());

    // Closing the window keeps the unit's edit and its single undo step, but with no ladder view
    // active the frame no longer offers undo.
    window->close();
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->GetMDIArea()->Documents().isEmpty(); }));
    EXPECT_FALSE(frame->IsLadderViewActive());
    EXPECT_FALSE(Enabled(CLogicProgView::kUndo));
    EXPECT_EQ(sub->GetNetworkCount(), networks + 1);
    EXPECT_EQ(sub->GetCommandManager().GetUndoCount(), 1);
}

} // namespace
