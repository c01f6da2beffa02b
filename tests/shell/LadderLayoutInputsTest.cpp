// What the ladder windows read when they lay a unit out besides the unit itself: the display mode and flags, the
// symbols, the program units, the device model and whether the PLC is monitored. Right after a command changes one
// of them, every ladder window in sight holds, with nobody asking it to paint, what a window freshly opened on the
// same project shows; and so it does at a network far down after the go-to, on a unit long enough that most of it
// is not laid out.
#include "ladder/dialogs/CDlgFindReplaceGo.h"
#include "ladder/widgets/CLogicProgView.h"
#include "platform/CommandRouter.h"
#include "project/CProjectManager.h"
#include "project/SymbolTableModel.h"
#include "project/symboleditor/CSymbolGridCtrl.h"
#include "project/symboleditor/CSymbolTableView.h"
#include "shell/CMDITabGroups.h"
#include "shell/CommandActions.h"
#include "shell/OnlineCommands.h"
#include "shell/ProjectContentCommands.h"
#include "shell/SettingsCommands.h"
#include "tests/comm/SimulatedPlcLink.h"
#include "tests/ladder/VariedRungs.h"
#include "tests/ladder/dialogs/WaitDeleted.h"
#include "tests/shell/ProjectTreeFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/HeldImage.h"
#include "tests/support/MenuClicks.h"
#include "tests/support/UserInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QToolButton>
#include <functional>

namespace {

using namespace Qt::StringLiterals;
using Kind = CProjectTreeCtrl::ItemKind;

constexpr int kNetworks = 160;
constexpr int kFarNetwork = 140;
constexpr int32_t kSecondModel = 3140;
constexpr unsigned kNewVerticalTabGroup = 32965;
// The Modbus functions that read elements.
constexpr int kModbusReads[] = {1, 2, 3, 4};

// What the ladder windows hold: the main program's and the subroutine's beside it, and the main program's at a
// network far down after the go-to.
struct Held {
    QImage main;
    QImage subroutine;
    QImage farAway;
    int farScroll = 0;
};

class LadderLayoutInputsTest : public ProjectTreeFixtureOf<CMainFrame> {
protected:
    void SetUp() override {
        ProjectTreeFixtureOf::SetUp();
        GiveSecondModelItsOwnSystemSymbols();
        NewProject();
        // P0 and P1 are there, P2 comes with an insertion: each network calls one of them.
        AddUnit(CLogicProg::Subroutine, u"P1"_s, u"MIXER"_s);
        CLogicProg& main = *Units().GetHead();
        while (main.GetNetworkCount() > 0)
            main.TakeNetworkAt(0);
        for (int i = 0; i < kNetworks; ++i) {
            CNetwork* network = AddNetwork(
                main, u"LD(M%1) [LDI(X%2)|LD(SM0)] [OUT(Y%2)|CALL(P%3)]"_s.arg(i % 16).arg(i % 8).arg(i % 3));
            network->GetTitle().SetText(u"第%1段"_s.arg(i + 1));
            network->GetComment().SetText(VariedRungs::Comment(i));
        }
        CLogicProg& subroutine = *Units().GetAt(1);
        while (subroutine.GetNetworkCount() > 0)
            subroutine.TakeNetworkAt(0);
        valveId = AddValveInstruction();
        AddNetwork(subroutine, u"LD(M3) #%1(D0)"_s.arg(valveId));
        for (int i = 0; i < 3; ++i)
            AddNetwork(subroutine, u"LD(M%1) [OUT(Y%1)|CALL(P%2)]"_s.arg(i).arg(i == 0 ? 1 : 2));
        SymbolTableModel symbols(Document(), UserTable());
        int row = 0;
        const auto define = [&](const QString& address, const QString& symbol) {
            ASSERT_TRUE(symbols.CommitCell(row, SymbolTableModel::AddressColumn, address));
            ASSERT_TRUE(symbols.CommitCell(row++, SymbolTableModel::SymbolColumn, symbol));
        };
        for (int i = 0; i < 4; ++i)
            define(u"Y%1"_s.arg(i), u"PUMP_%1"_s.arg(i));
        for (int i = 0; i < 4; ++i)
            define(u"M%1"_s.arg(i), u"RELAY_M%1"_s.arg(i));
        SaveAs(Work(LongProject()));
        link = std::make_unique<SimulatedPlcLink>(SimulatedPlcLink::Kind::Tcp, plcsim::PlcState::running(),
                                                  SimulatedPlcLink::Folder::Current);
        // The PLC refuses every element read: however long it is monitored, every window shows the values unknown.
        for (const int function : kModbusReads)
            link->Sim().addFault(plcsim::FaultKind::ModbusException, plcsim::FaultTarget::modbus(function), 0);
    }
    void TearDown() override {
        ProjectTreeFixtureOf::TearDown();
        link.reset();
    }

    // A user instruction of one input, as its dialog makes one; its node type.
    int32_t AddValveInstruction() {
        auto inst = std::make_unique<CUserInst>();
        inst->SetName(u"VALVE"_s);
        inst->SetFunctionName(u"USER_FUN_0A1B2C3D_0A1B_0A1B_0A1B_0A1B2C3D4E5F"_s);
        inst->GetParams().AddTail(std::make_unique<CUserInstPara>(1, 16, CUserInstPara::Input));
        inst->InitSource();
        CUserInst* added = Code().GetUserCode().UserInsts().AddUserInst(std::move(inst));
        added->RegisterTypes(Code().GetTypeTables());
        return added->GetId();
    }

    // The second model's system symbols name SM0 otherwise than the first model's.
    void GiveSecondModelItsOwnSystemSymbols() {
        const QString model = SecondModelFolder();
        QDir programFolder(folder.Path());
        ASSERT_TRUE(QFile::remove(programFolder.filePath(model)));
        ASSERT_TRUE(programFolder.mkdir(model));
        const QDir shipped(TestPaths::Source(u"/catalog/"_s + model));
        for (const QString& entry : shipped.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (entry != u"SystemSymbol.xml"_s) {
                ASSERT_TRUE(QFile::link(shipped.filePath(entry), programFolder.filePath(model + u'/' + entry)));
            }
        QFile symbols(shipped.filePath(u"SystemSymbol.xml"_s));
        ASSERT_TRUE(symbols.open(QIODevice::ReadOnly));
        folder.WriteFile(model + u"/SystemSymbol.xml"_s,
                         symbols.readAll().replace("Symbol=\"SM_RUN\"", "Symbol=\"SM_RUNNING_ON_THE_SECOND_MODEL\""));
    }
    static QString SecondModelFolder() { return u"QX3-32MT-E"_s; }

    static QString LongProject() { return u"long.szp"_s; }

    // Opened as the user opens a project: the main program's window, then the subroutine P0's in a tab group to
    // its right, the main program's the active one. Each has laid out only what it shows.
    void Open(const QString& name) {
        // Closed first, its windows deleted as the event loop deletes them: one empty tab group is left.
        if (Document().IsModified())
            prompts.AnswerMessageBox(IDNO);
        ASSERT_TRUE(frame->Router().Execute(ProjectCommands::kCloseProject));
        ASSERT_TRUE(ProcessEventsUntil([this] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return frame->GetMDIArea()->GroupCount() == 1;
        }));
        prompts.AnswerFileDialog(Work(name));
        ASSERT_TRUE(frame->Router().Execute(ProjectCommands::kOpenProject));
        ActivateFrame();
        view = ActiveView();
        ASSERT_NE(view, nullptr);
        ClickTreeItem(*Find(Kind::ProgramUnit, u"P0:"_s + Units().GetAt(1)->GetName()));
        ASSERT_TRUE(ProcessEventsUntil([this] { return ActiveView() != view.data(); }));
        subroutineView = ActiveView();
        ASSERT_NE(subroutineView, nullptr);
        ASSERT_TRUE(frame->Router().Execute(kNewVerticalTabGroup));
        ClickTreeItem(*Find(Kind::ProgramUnit));
        ASSERT_TRUE(ProcessEventsUntil([this] { return ActiveView() == view.data(); }));
        ASSERT_TRUE(RunUntilIdle());
        ASSERT_TRUE(view->isVisible() && subroutineView->isVisible());
        shownSize = view->size();
    }
    void ActivateFrame() {
        frame->activateWindow();
        ASSERT_TRUE(ProcessEventsUntil([&] { return QApplication::activeWindow() == frame.get(); }));
    }
    CLogicProgView* ActiveView() const {
        QMdiSubWindow* active = frame->MDIGetActive();
        return active ? qobject_cast<CLogicProgView*>(active->widget()) : nullptr;
    }

    CSymbolTable& UserTable() const { return *Document().GetSymbolTables().GetTables().GetTail(); }

    // A click on the item's label, the right button bringing up its menu.
    void ClickTreeItem(QTreeWidgetItem& item, Qt::MouseButton button = Qt::LeftButton) {
        UserInput::Click(UserInput::ScreenPoint(*Tree().viewport(), LabelPoint(&item)), button);
    }
    // The command's entry of the menu of the tree item, clicked.
    void ChooseInTreeMenu(QTreeWidgetItem* item, unsigned command) {
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(MenuClicks::ChooseInNextPopup([&] { ClickTreeItem(*item, Qt::RightButton); },
                                                  [&](QMenu& popup) { return ClickIn(popup, command); }))
            << "no entry " << command;
    }
    bool ClickIn(QMenu& menu, unsigned command) const {
        const QAction* shared = frame->Commands().Find(command);
        return MenuClicks::ClickIn(menu, [&](const QAction& action) {
            return &action == shared || (!action.menu() && action.data().toUInt() == command);
        });
    }
    // The command's entry of the menu bar, clicked.
    void ChooseInMenuBar(unsigned command) {
        const QAction* shared = frame->Commands().Find(command);
        ASSERT_TRUE(
            MenuClicks::ClickBarEntry(*frame->menuBar(), [&](const QAction& action) { return &action == shared; }))
            << "no entry " << command;
    }
    // The command's toolbar button, clicked once it shows enabled.
    void ClickToolButton(unsigned command) {
        QToolButton* button = nullptr;
        for (QToolButton* candidate : frame->findChildren<QToolButton*>())
            if (candidate->isVisible() && candidate->defaultAction() &&
                CommandRouter::CommandId(*candidate->defaultAction()) == command)
                button = candidate;
        ASSERT_NE(button, nullptr) << "no button " << command;
        ASSERT_TRUE(ProcessEventsUntil([&] { return button->isEnabled(); })) << "button " << command << " greyed";
        UserInput::Click(UserInput::ScreenPoint(*button));
    }
    // The display mode chosen on the toolbar and shown.
    void ShowOperands(unsigned command) {
        ClickToolButton(command);
        ASSERT_EQ(Document().GetSoftwareConfig().EditorOption().displayMode,
                  int(command - SettingsCommands::kShowSymbols));
        ASSERT_TRUE(RunUntilIdle());
    }

    // The unit's window, brought back from the project tree.
    void BackToTheLadder() {
        ClickTreeItem(*Find(Kind::ProgramUnit));
        // Shown again, at the size of the tabbed window.
        ASSERT_TRUE(ProcessEventsUntil([this] { return view->isVisible() && view->size() == shownSize; }));
    }

    // The go-to of the find dialog, typed as the user types it.
    void GoTo(int number) {
        ActivateFrame();
        view->setFocus();
        UserInput::Key(Qt::Key_G, Qt::ControlModifier);
        const QPointer<CDlgFindReplaceGo> dialog = frame->GetFindDialog();
        ASSERT_FALSE(dialog.isNull());
        ASSERT_TRUE(ProcessEventsUntil([&] { return QApplication::activeWindow() == dialog.data(); }));
        UserInput::Type(QString::number(number));
        UserInput::Key(Qt::Key_Return);
        UserInput::Key(Qt::Key_Escape);
        ASSERT_TRUE(WaitDeleted(dialog.data()));
    }

    // What the window holds now, as it was last painted.
    static QImage HeldBy(const CLogicProgView& shown) { return HeldImage(*shown.viewport()); }
    // The program at rest: what it does while idle done and both units laid out whole.
    void Settle() {
        ASSERT_TRUE(RunUntilIdle());
        ASSERT_TRUE(ProcessEventsUntil([this] {
            return view->GetUnit()->GetLaidOutNetworks().IsWhole() &&
                   subroutineView->GetUnit()->GetLaidOutNetworks().IsWhole();
        }));
        ASSERT_TRUE(RunUntilIdle());
    }
    Held HeldNow() {
        Held held;
        Settle();
        held.main = HeldBy(*view);
        held.subroutine = HeldBy(*subroutineView);
        GoTo(kFarNetwork);
        Settle();
        held.farAway = HeldBy(*view);
        held.farScroll = view->verticalScrollBar()->value();
        return held;
    }

    // The windows as the change left them against the windows of the project saved and opened anew, painted for
    // the comparison; `again` puts back what is not saved with the project.
    void ExpectHeldAsInFreshWindows(const char* what, const std::function<void()>& again) {
        SCOPED_TRACE(what);
        const Held changed = HeldNow();
        SaveAs(Work(u"fresh.szp"_s));
        Open(u"fresh.szp"_s);
        if (again)
            again();
        for (CLogicProgView* fresh : {view.data(), subroutineView.data()})
            fresh->viewport()->repaint();
        const Held fresh = HeldNow();
        EXPECT_TRUE(changed.main == fresh.main) << "the main program's window differs";
        EXPECT_TRUE(changed.subroutine == fresh.subroutine) << "the subroutine's window differs";
        EXPECT_EQ(changed.farScroll, fresh.farScroll);
        EXPECT_TRUE(changed.farAway == fresh.farAway) << "the networks far away differ";
    }

    // The software options, changed on their page as the user changes them.
    void ChangeSoftwareOptions(const std::function<void(QDialog&)>& change) {
        prompts.DriveDialog([change](QDialog& sheet) {
            change(sheet);
            ClickOn(sheet.findChild<QAbstractButton*>(u"c1"_s));
        });
        ASSERT_TRUE(frame->Router().Execute(SettingsCommands::kSoftwareOptions));
    }
    static void Tick(QDialog& sheet, int checkId) {
        auto* check = sheet.findChild<QCheckBox*>(u"c%1"_s.arg(checkId));
        ASSERT_NE(check, nullptr);
        UserInput::Click(UserInput::ScreenPoint(*check, QPoint(5, check->height() / 2)));
    }
    // A click in the middle of the widget; the test fails without one.
    static void ClickOn(const QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        UserInput::Click(UserInput::ScreenPoint(*widget));
    }
    // The combo box's list opened by a click, the entry below the current one taken.
    static void TakeNextEntry(const QComboBox* combo) {
        ClickOn(combo);
        UserInput::Key(Qt::Key_Down);
        UserInput::Key(Qt::Key_Return);
    }
    // The unit dialog's name typed over, then OK.
    static void NameUnit(QDialog& properties, const QString& name) {
        ClickOn(properties.findChild<QLineEdit*>(u"c1045"_s));
        UserInput::TypeOver(name);
        ClickOn(properties.findChild<QAbstractButton*>(u"c1"_s));
    }
    // P0 renamed in its properties, from the tree's menu.
    void RenameSubroutine() {
        prompts.DriveDialog([](QDialog& properties) { NameUnit(properties, u"FILLING_STATION"_s); });
        ChooseInTreeMenu(Find(Kind::ProgramUnit, u"P0:"_s + Units().GetAt(1)->GetName()),
                         ProjectContentCommands::kProgramUnitProperties);
        ASSERT_EQ(Units().GetAt(1)->GetName(), u"FILLING_STATION"_s);
    }

    // The user table's window, opened from the project tree.
    CSymbolGridCtrl& OpenUserTable() {
        QTreeWidgetItem* table = Find(Kind::SymbolTable, UserTable().Name());
        UserInput::DoubleClick(UserInput::ScreenPoint(*Tree().viewport(), LabelPoint(table)));
        auto* tableView = qobject_cast<CSymbolTableView*>(frame->MDIGetActive()->widget());
        EXPECT_NE(tableView, nullptr);
        return *tableView->GetGrid();
    }
    // Clicks the cell, opens its editor with F2, replaces its text and presses Enter.
    static void TypeCell(CSymbolGridCtrl& grid, int row, int column, const QString& text) {
        const QModelIndex cell = grid.model()->index(row, column);
        UserInput::Click(UserInput::ScreenPoint(*grid.viewport(), grid.visualRect(cell).center()));
        UserInput::Key(Qt::Key_F2);
        UserInput::TypeOver(text);
        UserInput::Key(Qt::Key_Return);
        QApplication::processEvents();
    }

    // X0 of the first network typed over with a name no symbol has yet; its definition dialog gives it X2.
    void DefineSymbolByTyping() {
        CNetwork& first = *Units().GetHead()->GetNetworkAt(0);
        CTextBox& operand = *RungBuilder::ElementOf(first.GetDiagram(), u"X0"_s)->GetOperands().GetAt(0);
        CRect rect;
        operand.GetAbsoluteDisplayRect(rect);
        UserInput::Click(UserInput::ScreenPoint(
            *view->viewport(), view->ToViewport(CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2))));
        prompts.DriveDialog([](QDialog& definition) {
            ClickOn(definition.findChild<QLineEdit*>(u"c1314"_s));
            UserInput::Type(u"X2"_s);
            ClickOn(definition.findChild<QAbstractButton*>(u"c1"_s));
        });
        UserInput::TypeOver(u"START_BUTTON_OF_LINE_TWO"_s);
        UserInput::Key(Qt::Key_Return);
        ASSERT_TRUE(ProcessEventsUntil(
            [this] { return Document().GetSymbolTables().FindSymbolByAddress(u"X2"_s) != nullptr; }));
        // Nothing left selected, as in a window just opened.
        UserInput::Click(UserInput::ScreenPoint(
            *view->viewport(), QPoint(view->viewport()->width() * 2 / 3, view->viewport()->height() - 5)));
    }

    // Monitoring started from the menu.
    void StartMonitoring() {
        ChooseInMenuBar(OnlineCommands::kStartMonitor);
        ASSERT_TRUE(ProcessEventsUntil([this] { return Enabled(OnlineCommands::kStopMonitor); }))
            << "monitoring did not start";
    }

    std::unique_ptr<SimulatedPlcLink> link;
    // The node type of the user instruction P0 holds.
    int32_t valveId = 0;
    // The windows of the main program and of P0, opened with the project.
    QPointer<CLogicProgView> view;
    QPointer<CLogicProgView> subroutineView;
    QSize shownSize;
};

TEST_F(LadderLayoutInputsTest, RightAfterEachChangeTheWindowsInSightHoldWhatFreshWindowsShow) {
    const struct {
        const char* what;
        std::function<void()> change;
        // What the freshly opened windows are given again: what the project does not keep.
        std::function<void()> again = {};
    } cases[] = {
        {"符号索引 set to 显示地址 in the software options",
         [this] {
             ChangeSoftwareOptions([](QDialog& sheet) { TakeNextEntry(sheet.findChild<QComboBox*>(u"c1059"_s)); });
         }},
        {"显示网络注释 ticked in the software options",
         [this] { ChangeSoftwareOptions([](QDialog& sheet) { Tick(sheet, 1244); }); }},
        {"addresses shown (32941)", [this] { ClickToolButton(SettingsCommands::kShowAddresses); }},
        {"addresses and symbols shown (32942)", [this] { ClickToolButton(SettingsCommands::kShowBoth); }},
        {"symbols shown again (32940)",
         [this] {
             ShowOperands(SettingsCommands::kShowBoth);
             ClickToolButton(SettingsCommands::kShowSymbols);
         }},
        {"a symbol given to an address in the user table",
         [this] {
             CSymbolGridCtrl& grid = OpenUserTable();
             TypeCell(grid, 8, SymbolTableModel::AddressColumn, u"X1"_s);
             TypeCell(grid, 8, SymbolTableModel::SymbolColumn, u"MOTOR_START_BUTTON_LONG"_s);
             BackToTheLadder();
         }},
        {"a symbol changed in the user table, addresses and symbols shown",
         [this] {
             ShowOperands(SettingsCommands::kShowBoth);
             TypeCell(OpenUserTable(), 1, SymbolTableModel::SymbolColumn, u"PUMP_1_OF_THE_SECOND_TANK"_s);
             BackToTheLadder();
         }},
        {"a symbol's row deleted, addresses and symbols shown",
         [this] {
             ShowOperands(SettingsCommands::kShowBoth);
             CSymbolGridCtrl& grid = OpenUserTable();
             UserInput::Click(
                 UserInput::ScreenPoint(*grid.viewport(), grid.visualRect(grid.model()->index(2, 0)).center()));
             UserInput::Key(Qt::Key_D, Qt::ControlModifier);
             ASSERT_EQ(Document().GetSymbolTables().FindSymbolByAddress(u"Y2"_s), nullptr);
             BackToTheLadder();
         }},
        {"symbols imported from a CSV file",
         [this] {
             const QString csv = WriteWork(u"symbols.csv"_s, "Y5,FILL_VALVE_OPEN_LONG,\r\nX3,LEVEL_SWITCH_HIGH,\r\n");
             CSymbolGridCtrl& grid = OpenUserTable();
             prompts.AnswerFileDialog(csv);
             const QPoint cell = grid.visualRect(grid.model()->index(0, 0)).center();
             ASSERT_TRUE(MenuClicks::ChooseInNextPopup(
                 [&] { UserInput::Click(UserInput::ScreenPoint(*grid.viewport(), cell), Qt::RightButton); },
                 [&](QMenu& popup) { return ClickIn(popup, CSymbolTableView::kImportTable); }));
             ASSERT_NE(Document().GetSymbolTables().FindSymbolByAddress(u"X3"_s), nullptr);
             BackToTheLadder();
         }},
        {"a symbol defined for a name typed into an operand", [this] { DefineSymbolByTyping(); }},
        {"the typed operand undone",
         [this] {
             DefineSymbolByTyping();
             UserInput::Key(Qt::Key_Z, Qt::ControlModifier);
         }},
        {"the typed operand undone and redone",
         [this] {
             DefineSymbolByTyping();
             UserInput::Key(Qt::Key_Z, Qt::ControlModifier);
             ASSERT_TRUE(RunUntilIdle());
             ClickToolButton(CLogicProgView::kRedo);
         }},
        {"P0 renamed in its properties, symbols shown", [this] { RenameSubroutine(); }},
        {"P0 renamed in its properties, addresses shown",
         [this] {
             ShowOperands(SettingsCommands::kShowAddresses);
             RenameSubroutine();
         }},
        {"P0 renamed in its properties, addresses and symbols shown",
         [this] {
             ShowOperands(SettingsCommands::kShowBoth);
             RenameSubroutine();
         }},
        {"a subroutine inserted from the tree, addresses and symbols shown",
         [this] {
             ShowOperands(SettingsCommands::kShowBoth);
             prompts.DriveDialog([](QDialog& properties) { NameUnit(properties, u"MIXING_STATION"_s); });
             ChooseInTreeMenu(Find(Kind::ProgramFolder), ProjectContentCommands::kInsertSubroutine);
             ASSERT_EQ(Units().GetTail()->GetAddressLabel(), u"P2"_s);
         }},
        {"a subroutine deleted from the tree",
         [this] {
             ChooseInTreeMenu(Find(Kind::ProgramUnit, u"P1:MIXER"_s), ProjectContentCommands::kDeleteProgramUnit);
             ASSERT_EQ(Find(Kind::ProgramUnit, u"P1:MIXER"_s), nullptr);
         }},
        {"a user instruction given another parameter in its properties",
         [this] {
             prompts.DriveDialog([](QDialog& properties) {
                 TakeNextEntry(properties.findChild<QComboBox*>(u"c1054"_s));
                 ClickOn(properties.findChild<QAbstractButton*>(u"c1"_s));
             });
             ChooseInTreeMenu(Find(Kind::UserInst), ProjectContentCommands::kUserInstProperties);
             ASSERT_EQ(Code().GetUserCode().UserInsts().FindUserInst(valveId)->GetParams().GetCount(), 2);
         }},
        {"the device model changed, addresses and symbols shown",
         [this] {
             ShowOperands(SettingsCommands::kShowBoth);
             prompts.DriveDialog([](QDialog& models) {
                 TakeNextEntry(models.findChild<QComboBox*>(u"c1067"_s));
                 ClickOn(models.findChild<QAbstractButton*>(u"c1"_s));
             });
             prompts.AnswerMessageBox(IDYES);
             UserInput::DoubleClick(UserInput::ScreenPoint(*Tree().viewport(), LabelPoint(Find(Kind::Device))));
             ASSERT_EQ(Document().GetCurrentModel()->ID, kSecondModel);
         }},
        {"monitoring started", [this] { StartMonitoring(); }, [this] { StartMonitoring(); }},
        {"monitoring stopped",
         [this] {
             StartMonitoring();
             ASSERT_TRUE(RunUntilIdle());
             ChooseInMenuBar(OnlineCommands::kStopMonitor);
         }},
    };
    for (const auto& c : cases) {
        Open(LongProject());
        c.change();
        ExpectHeldAsInFreshWindows(c.what, c.again);
        if (HasFatalFailure())
            return;
    }
}

} // namespace
