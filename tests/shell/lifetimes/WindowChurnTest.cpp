// One window of every kind that shows project objects is kept open while every command that frees or replaces
// project objects runs; after each command every open window is painted and clicked. Under AddressSanitizer
// a window that outlived what it shows is reported where it reads it.
#include "codegen/CBuildRedir.h"
#include "codegen/CodeProjectExtension.h"
#include "codegen/ProjectArchive.h"
#include "comm/dialogs/CStatusGridCtrl.h"
#include "comm/watchbar/CWatchBar.h"
#include "comm/watchbar/CWaveFormView.h"
#include "ladder/CLogicProg.h"
#include "ladder/dialogs/CDlgFindReplaceGo.h"
#include "ladder/widgets/CLogicProgView.h"
#include "platform/PromptPort.h"
#include "platform/UndoHistory.h"
#include "project/CProjectManager.h"
#include "project/PackageHeader.h"
#include "shell/CMDITabGroups.h"
#include "shell/CMainFrame.h"
#include "shell/COutputList.h"
#include "shell/CProjectTreeCtrl.h"
#include "shell/CResourceToolBar.h"
#include "shell/CommandActions.h"
#include "shell/ProjectCommands.h"
#include "shell/ProjectContentCommands.h"
#include "shell/undo/CUndoButton.h"
#include "shell/undo/CUndoMenu.h"
#include "shell/usage/CGEUseStatusView.h"
#include "shell/usage/CRightView.h"
#include "tests/comm/SimulatedPlcLink.h"
#include "tests/e2e/LadderSteps.h"
#include "tests/e2e/PlcSteps.h"
#include "tests/e2e/ProjectSteps.h"
#include "tests/e2e/Road.h"
#include "tests/shell/lifetimes/WindowsRoad.h"
#include "tests/support/EventLoop.h"
#include "tests/support/UserInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidgetItemIterator>

namespace {

const QString kCanModel = QStringLiteral("QX3-32MT-E");
const QString kOtherModel = QStringLiteral("QX3-16MR");
const QString kUploadPassword = QStringLiteral("592613");
constexpr int kProgramFolder = 678;
constexpr int kSymbolFolder = 693;
constexpr int kFirstConfigPage = 694;
constexpr int kTableNameEdit = 1308;
constexpr int kParamCount = 1054;
constexpr unsigned kAddNetwork = 32895;
constexpr unsigned kFind = 57636;
constexpr unsigned kNewHorizontalTabGroup = 32966;

class WindowChurnTest : public WindowsRoad {
public:
    // Opens what is missing of: both units' ladder windows with an element selected, a system and a user symbol
    // table, the editors of USER.C and of a user instruction the main program calls, the usage window on D100,
    // watch rows in the first grid and the oscilloscope, and the find dialog on its go-to page.
    void OpenEveryWindow() {
        EnsureContent();
        if (UnitEntry(QStringLiteral("P0")))
            UnitView(QStringLiteral("P0"));
        CLogicProgView* main = UnitView(QStringLiteral("MAIN"));
        ASSERT_NE(main, nullptr);
        // The user instruction's node when the program still calls it: its deletion or new parameters free a
        // selected node.
        const int last = int(main->GetUnit()->GetNetworkCount());
        CLadderNode* element = LadderSteps::Element(*main, last, QStringLiteral("D100"));
        if (element == nullptr)
            element = LadderSteps::Element(*main, 1, QStringLiteral("X0"));
        if (element != nullptr)
            QTest::mouseClick(main->viewport(), Qt::LeftButton, {},
                              LadderSteps::ViewportRect(*main, *element).center());
        if (!Frame().GetFindDialog()) {
            ASSERT_TRUE(App().ClickMenuCommand(kFind));
        }
        if (CDlgFindReplaceGo* find = Frame().GetFindDialog()) {
            find->Tabs()->setCurrentIndex(CDlgFindReplaceGo::GoToPage);
            // Moved beside the main window, as a user keeps it, so that the clicks into the window reach it.
            find->move(Frame().frameGeometry().topRight() + QPoint(10, 0));
        }
        for (const bool system : {true, false})
            DoubleClick(SymbolTableEntry(system));
        if (QTreeWidgetItem* user = App().TreeItem(PromptPort::LoadString(kUserSourceEntry)))
            App().ClickTreeItem(*user);
        DoubleClick(UserInstEntry());
        LocateInUsage(QStringLiteral("D"), QStringLiteral("100"));
        PlcSteps::WatchAddresses(App(), {QStringLiteral("D100"), QStringLiteral("M0")});
        WatchChannel(QStringLiteral("D100"));
        ExpectEveryWindowOpen();
    }

    // The windows of each kind that OpenEveryWindow opens, the usage window listing the uses of D100.
    void ExpectEveryWindowOpen() {
        QMap<QString, int> kinds;
        for (QMdiSubWindow* window : DocumentWindows())
            ++kinds[QString::fromLatin1(window->widget()->metaObject()->className())];
        const int units = UnitEntry(QStringLiteral("P0")) ? 2 : 1;
        const int editors = App().TreeItem(PromptPort::LoadString(kUserSourceEntry)) ? 2 : 1;
        // At least these; clicks in the tree open the header's editor too.
        const QMap<QString, int> least{
            {"CLogicProgView", units}, {"CSymbolTableView", 2}, {"CCodeView", editors}, {"CGEUseStatusView", 1}};
        for (auto kind = least.cbegin(); kind != least.cend(); ++kind)
            EXPECT_GE(kinds.value(kind.key()), kind.value()) << kind.key().toStdString();
        EXPECT_FALSE(UsesShown().isEmpty()) << "the usage window lists no uses of D100";
        EXPECT_NE(Frame().GetFindDialog(), nullptr);
        EXPECT_EQ(PlcSteps::WatchedValue(App(), QStringLiteral("D100")), QString());
        for (CStatusGridCtrl* grid : {Frame().WatchBar()->Grid(0), Frame().WatchBar()->WaveFormView()->ChannelGrid()})
            EXPECT_EQ(grid->model()->index(0, CStatusGridCtrl::AddressColumn).data().toString(),
                      QStringLiteral("D100"));
    }

    // Every document window brought to the front with a click on its tab, painted and clicked; then the bars,
    // the find dialog, the undo drop-down and a configuration page.
    void PaintAndClickEverything() {
        CMDITabGroups& groups = *Frame().GetMDIArea();
        for (QMdiSubWindow* window : DocumentWindows()) {
            if (QMdiArea* group = groups.Group(groups.GroupOf(window)))
                if (QTabBar* bar = group->findChild<QTabBar*>())
                    QTest::mouseClick(bar, Qt::LeftButton, {},
                                      bar->tabRect(int(group->subWindowList().indexOf(window))).center());
            PaintAndClick(*window->widget());
        }
        LocateAndOpenAUse();
        ClickEveryTreeEntry();
        PaintAndClick(Frame().OutputBar()->GetOutputList());
        CWatchBar& watch = *Frame().WatchBar();
        watch.show();
        for (int tab = 0; tab < watch.Tabs()->count(); ++tab) {
            QTabBar* bar = watch.Tabs()->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
            PaintAndClick(*watch.Tabs()->widget(tab));
        }
        if (CDlgFindReplaceGo* find = Frame().GetFindDialog()) {
            QTabBar* bar = find->Tabs()->tabBar();
            for (int tab = 0; tab < bar->count(); ++tab)
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
            find->grab();
        }
        ShowUndoDropDown();
        if (QTreeWidgetItem* page = App().TreeItem(PromptPort::LoadString(kFirstConfigPage))) {
            m_prompts.DriveDialog([this](QDialog& sheet) {
                PaintAndClick(sheet);
                sheet.reject();
            });
            DoubleClick(page);
        }
    }

    // Runs a command, then paints and clicks everything, then opens every window again for the next one.
    void Churn(Road& road, const char* name, const std::function<void()>& command) {
        road.Step(name, [&] {
            command();
            ASSERT_FALSE(HasFailure());
            PaintAndClickEverything();
            if (Frame().IsProjectLoaded())
                OpenEveryWindow();
        });
    }

private:
    // A subroutine P0, a user table, and a user instruction TWICE whose node in the main program uses D100.
    void EnsureContent() {
        if (!UnitEntry(QStringLiteral("P0"))) {
            m_prompts.AnswerDialog(IDOK);
            ASSERT_TRUE(
                TreeCommand(Entry(PromptPort::LoadString(kProgramFolder)), ProjectContentCommands::kInsertSubroutine));
        }
        if (!SymbolTableEntry(false)) {
            m_prompts.DriveDialog([](QDialog& dialog) {
                RoadDialog::Type(dialog, kTableNameEdit, QStringLiteral("电机"));
                RoadDialog::Press(dialog, IDOK);
            });
            ASSERT_TRUE(
                TreeCommand(Entry(PromptPort::LoadString(kSymbolFolder)), ProjectContentCommands::kNewSymbolTable));
        }
        if (!UserInst(QStringLiteral("TWICE"))) {
            NewUserInst(QStringLiteral("TWICE"), 1);
            CLogicProgView* main = UnitView(QStringLiteral("MAIN"));
            ASSERT_NE(main, nullptr);
            ASSERT_TRUE(App().ClickMenuCommand(kAddNetwork));
            const int last = int(main->GetUnit()->GetNetworkCount());
            LadderSteps::TypeRung(*main, last, {QStringLiteral("LD X0"), QStringLiteral("TWICE D100")});
        }
    }

    // The address typed into the first row of the oscilloscope's channel grid.
    void WatchChannel(const QString& address) {
        CWatchBar& watch = *Frame().WatchBar();
        watch.Tabs()->setCurrentWidget(watch.WaveFormView());
        CStatusGridCtrl& grid = *watch.WaveFormView()->ChannelGrid();
        if (grid.model()->rowCount() == 0)
            return;
        // The grid shows too little of its cells to take a click there: the keyboard goes to it.
        grid.setCurrentIndex(grid.model()->index(0, CStatusGridCtrl::AddressColumn));
        grid.setFocus();
        UserInput::Key(Qt::Key_F2);
        UserInput::TypeOver(address + u'\n');
    }

    // Painted, then clicked: item views on a cell of their first row, other scrolling views in the middle of what they
    // show, anything else in its middle.
    static void PaintAndClick(QWidget& window) {
        window.grab();
        QList<QAbstractScrollArea*> areas = window.findChildren<QAbstractScrollArea*>();
        if (auto* self = qobject_cast<QAbstractScrollArea*>(&window))
            areas.prepend(self);
        bool clicked = false;
        for (QAbstractScrollArea* area : areas) {
            if (!area->isVisible())
                continue;
            QPoint at = area->viewport()->rect().center();
            if (auto* items = qobject_cast<QAbstractItemView*>(area)) {
                // The second column where there is one: the usage grid's first holds the row headers.
                const QAbstractItemModel* model = items->model();
                const QModelIndex first =
                    model ? model->index(0, std::min(1, model->columnCount() - 1)) : QModelIndex();
                if (!first.isValid())
                    continue;
                at = items->visualRect(first).center();
            }
            QTest::mouseClick(area->viewport(), Qt::LeftButton, {}, at);
            clicked = true;
        }
        if (!clicked && window.isVisible())
            QTest::mouseClick(&window, Qt::LeftButton, {}, window.rect().center());
        window.grab();
    }

    // D100 located again in the usage window, without opening it anew, and its first use double-clicked: the
    // unit opens at the use.
    void LocateAndOpenAUse() {
        CGEUseStatusView* usage = Frame().ElementUsageView();
        if (usage == nullptr)
            return;
        if (auto* window = qobject_cast<QMdiSubWindow*>(usage->parentWidget()))
            ClickTab(*window);
        TypeLocate(*usage, QStringLiteral("100"));
        QTableWidget& uses = *usage->RightView()->GetGrid();
        if (uses.rowCount() == 0)
            return;
        const QPoint use = uses.visualItemRect(uses.item(0, 1)).center();
        QTest::mouseClick(uses.viewport(), Qt::LeftButton, {}, use);
        QTest::mouseDClick(uses.viewport(), Qt::LeftButton, {}, use);
        usage->grab();
    }

    // The tree painted and each of its entries clicked once: a click opens the window of a unit or user file.
    void ClickEveryTreeEntry() {
        CProjectTreeCtrl& tree = *Frame().ProjectTree();
        tree.grab();
        QList<QTreeWidgetItem*> entries;
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            entries << *it;
        for (QTreeWidgetItem* entry : entries) {
            tree.scrollToItem(entry);
            App().ClickTreeItem(*entry);
        }
        tree.grab();
    }

    // The undo button's drop-down opened over the active editor's steps, painted and hovered, then closed.
    void ShowUndoDropDown() {
        CResourceToolBar* toolbar = Frame().ToolBar(128);
        QAction* undo = Frame().Commands().Find(UndoHistory::kUndoCommand);
        auto* button = toolbar && undo ? qobject_cast<QToolButton*>(toolbar->widgetForAction(undo)) : nullptr;
        CUndoButton* dropDown = button ? CUndoButton::Of(*button) : nullptr;
        if (dropDown == nullptr)
            return;
        CUndoMenu& menu = dropDown->Menu();
        menu.popup(button->mapToGlobal(QPoint(0, button->height())));
        ProcessEventsUntil([&] { return menu.isVisible(); });
        menu.grab();
        QTest::mouseMove(&menu, menu.rect().center());
        menu.close();
    }
};

// The main program's listing that the import reads.
QByteArray Listing() {
    return "LD X0\r\nOUT Y0\r\nLD X1\r\nMOV K2 D100\r\nEND\r\n";
}

} // namespace

TEST_F(WindowChurnTest, NoWindowOutlivesWhatItShows) {
    Road road;
    road.Step("a new project with a window of every kind", [&] {
        NewProject(kCanModel);
        OpenEveryWindow();
        // The usage window, opened last, in a tab group of its own.
        ASSERT_TRUE(DropActiveTab(kNewHorizontalTabGroup));
        QMdiSubWindow* moved = SecondGroupsWindow();
        ASSERT_NE(moved, nullptr);
        ASSERT_NE(qobject_cast<CGEUseStatusView*>(moved->widget()), nullptr);
        PaintAndClickEverything();
    });
    Churn(road, "the device model changed", [&] { ChangeModel(kOtherModel); });
    Churn(road, "an instruction's parameters changed", [&] {
        m_prompts.DriveDialog([](QDialog& dialog) {
            EXPECT_TRUE(RoadDialog::Choose(dialog, kParamCount, QStringLiteral("2")));
            RoadDialog::Press(dialog, IDOK);
        });
        ASSERT_TRUE(TreeCommand(UserInstEntry(), ProjectContentCommands::kUserInstProperties));
    });
    Churn(road, "a unit deleted", [&] {
        ASSERT_TRUE(TreeCommand(UnitEntry(QStringLiteral("P0")), ProjectContentCommands::kDeleteProgramUnit));
    });
    Churn(road, "a symbol table deleted",
          [&] { ASSERT_TRUE(TreeCommand(SymbolTableEntry(false), ProjectContentCommands::kDeleteSymbolTable)); });
    Churn(road, "a user C file deleted while its editor is open", [&] {
        // No menu reaches the C file commands; the first shows the user code folder, the second deletes.
        ASSERT_TRUE(Frame().Router().Execute(ProjectContentCommands::kDeleteCodeFile));
        QTreeWidgetItem* file = nullptr;
        for (QTreeWidgetItemIterator it(Frame().ProjectTree()); *it; ++it)
            if (CProjectTreeCtrl::KindOf(**it) == CProjectTreeCtrl::ItemKind::SourceFile)
                file = *it;
        ASSERT_NE(file, nullptr);
        const QString name = file->text(0);
        Frame().ProjectTree()->scrollToItem(file);
        App().ClickTreeItem(*file);
        ASSERT_TRUE(Frame().Router().Execute(ProjectContentCommands::kDeleteCodeFile));
        ASSERT_EQ(Frame().GetCodeExtension()->GetUserCode().CodeProgs().FindByName(name), nullptr);
    });
    Churn(road, "a user instruction deleted", [&] {
        m_prompts.AnswerMessageBox(IDYES);
        ASSERT_TRUE(TreeCommand(UserInstEntry(), ProjectContentCommands::kDeleteUserInst));
    });
    Churn(road, "every network but one deleted, undone and redone", [&] {
        CLogicProgView* main = UnitView(QStringLiteral("MAIN"));
        ASSERT_NE(main, nullptr);
        QTest::keyClick(main, Qt::Key_A, Qt::ControlModifier);
        // A unit keeps one network.
        m_prompts.AnswerMessageBox(IDOK);
        QTest::keyClick(main, Qt::Key_Delete);
        ASSERT_EQ(main->GetUnit()->GetNetworkCount(), 1);
        PaintAndClickEverything();
        UnitView(QStringLiteral("MAIN"));
        ASSERT_TRUE(App().ClickMenuCommand(UndoHistory::kUndoCommand));
        ASSERT_GT(main->GetUnit()->GetNetworkCount(), 1);
        // A click into a network's title would record a step and leave nothing to redo: painted only.
        for (QMdiSubWindow* window : DocumentWindows())
            window->widget()->grab();
        ASSERT_TRUE(App().ClickMenuCommand(UndoHistory::kRedoCommand));
        ASSERT_EQ(main->GetUnit()->GetNetworkCount(), 1);
    });
    Churn(road, "a listing imported over the project", [&] {
        const QString listing = m_folder.WorkPath(QStringLiteral("main.LST"));
        WriteFileBytes(listing, Listing());
        m_prompts.AnswerMessageBox(IDNO);
        ProjectSteps::ImportListing(App(), m_prompts, listing, kCanModel);
    });
    Churn(road, "the project closed", [&] {
        m_prompts.AnswerMessageBox(IDNO);
        ASSERT_TRUE(Frame().Router().Execute(ProjectCommands::kCloseProject));
        ASSERT_FALSE(Frame().IsProjectLoaded());
    });
    Churn(road, "a new project", [&] { NewProject(kCanModel); });
    Churn(road, "an upload that opens its project", [&] {
        // An in-place editor left open by the clicks ends, writing its text, before the project is saved.
        App().ClickTreeItem(*Frame().ProjectTree()->topLevelItem(0));
        const QString saved = m_folder.WorkPath(QStringLiteral("plant.szp"));
        ProjectSteps::SaveAs(App(), m_prompts, saved);
        CBuildRedir runner;
        QByteArray archive;
        PackageSlot slot;
        ASSERT_TRUE(ProjectArchive(runner).Append(saved, archive, slot));
        SimulatedPlcLink link(SimulatedPlcLink::Kind::Tcp,
                              plcsim::PlcState::uploadable(archive, kUploadPassword.toLatin1()),
                              SimulatedPlcLink::Folder::Current);
        PlcSteps::Upload(App(), m_prompts, kUploadPassword, m_folder.WorkPath(QStringLiteral("uploaded.szp")));
    });
    EXPECT_EQ(m_prompts.Unanswered(), 0);
}
