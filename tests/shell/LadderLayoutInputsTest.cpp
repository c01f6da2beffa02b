// What the ladder window reads when it lays a unit out besides the unit itself: the display mode and flags, the
// symbols and the device model. After any of them changes, the window shows what a window freshly opened on the
// same project shows, in sight and after a jump far away, on a unit long enough that most of it is not laid out.
#include "ladder/dialogs/CDlgFindReplaceGo.h"
#include "ladder/dialogs/CInPlaceCombo.h"
#include "ladder/widgets/CLogicProgView.h"
#include "project/CProjectManager.h"
#include "project/SymbolTableModel.h"
#include "project/symboleditor/CSymbolGridCtrl.h"
#include "project/symboleditor/CSymbolTableView.h"
#include "shell/ProjectContentCommands.h"
#include "shell/SettingsCommands.h"
#include "tests/ladder/VariedRungs.h"
#include "tests/ladder/dialogs/WaitDeleted.h"
#include "tests/shell/ProjectTreeFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/UserInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <functional>

namespace {

using namespace Qt::StringLiterals;
using Kind = CProjectTreeCtrl::ItemKind;

constexpr int kNetworks = 160;
constexpr int kFarNetwork = 140;
constexpr int32_t kSecondModel = 3140;

// What a ladder window shows at the top of its unit, and at a network far down after the go-to.
struct Shown {
    QImage inSight;
    QImage farAway;
    int farScroll = 0;
};

class LadderLayoutInputsTest : public ProjectTreeFixtureOf<CMainFrame> {
protected:
    void SetUp() override {
        ProjectTreeFixtureOf::SetUp();
        GiveSecondModelItsOwnSystemSymbols();
        NewProject();
        CLogicProg& main = *Units().GetHead();
        while (main.GetNetworkCount() > 0)
            main.TakeNetworkAt(0);
        for (int i = 0; i < kNetworks; ++i) {
            CNetwork* network =
                AddNetwork(main, u"LD(M%1) [LDI(X%2)|LD(SM0)] [OUT(Y%2)|CALL(P0)]"_s.arg(i % 16).arg(i % 8));
            network->GetTitle().SetText(u"第%1段"_s.arg(i + 1));
            network->GetComment().SetText(VariedRungs::Comment(i));
        }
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

    // Opened as the user opens a project: its window has laid out only what it shows.
    void Open(const QString& name) {
        if (Document().IsModified())
            prompts.AnswerMessageBox(IDNO);
        prompts.AnswerFileDialog(Work(name));
        ASSERT_TRUE(frame->Router().Execute(ProjectCommands::kOpenProject));
        ActivateFrame();
        QMdiSubWindow* active = frame->MDIGetActive();
        view = active ? qobject_cast<CLogicProgView*>(active->widget()) : nullptr;
        ASSERT_NE(view, nullptr);
        shownSize = view->size();
    }
    void ActivateFrame() {
        frame->activateWindow();
        ASSERT_TRUE(ProcessEventsUntil([&] { return QApplication::activeWindow() == frame.get(); }));
    }

    CSymbolTable& UserTable() const { return *Document().GetSymbolTables().GetTables().GetTail(); }

    // The unit's window, brought back from the project tree.
    void BackToTheLadder() {
        QTreeWidgetItem* main = Find(Kind::ProgramUnit);
        ASSERT_NE(main, nullptr);
        DoubleClick(main);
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

    Shown Showing() {
        Shown shown;
        view->viewport()->repaint();
        EXPECT_TRUE(ProcessEventsUntil([&] { return view->GetUnit()->GetLaidOutNetworks().IsWhole(); }));
        shown.inSight = view->viewport()->grab().toImage();
        GoTo(kFarNetwork);
        shown.farAway = view->viewport()->grab().toImage();
        shown.farScroll = view->verticalScrollBar()->value();
        return shown;
    }

    void ExpectShownAsInAFreshWindow(const char* what) {
        SCOPED_TRACE(what);
        const Shown changed = Showing();
        SaveAs(Work(u"fresh.szp"_s));
        Open(u"fresh.szp"_s);
        const Shown fresh = Showing();
        EXPECT_TRUE(changed.inSight == fresh.inSight) << "the networks in sight differ";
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

    // The user table's window, opened from the project tree.
    CSymbolGridCtrl& OpenUserTable() {
        DoubleClick(Find(Kind::SymbolTable, UserTable().Name()));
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
    void ShowBoth() { ASSERT_TRUE(frame->Router().Execute(SettingsCommands::kShowBoth)); }

    // The window of the main program, opened with the project.
    QPointer<CLogicProgView> view;
    QSize shownSize;
};

TEST_F(LadderLayoutInputsTest, AfterEachChangeTheWindowShowsWhatAFreshWindowShows) {
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"符号索引 set to 显示地址",
         [this] {
             ChangeSoftwareOptions([](QDialog& sheet) { TakeNextEntry(sheet.findChild<QComboBox*>(u"c1059"_s)); });
         }},
        {"显示网络注释 ticked", [this] { ChangeSoftwareOptions([](QDialog& sheet) { Tick(sheet, 1244); }); }},
        {"a symbol given to an address in the user table",
         [this] {
             CSymbolGridCtrl& grid = OpenUserTable();
             TypeCell(grid, 8, SymbolTableModel::AddressColumn, u"X1"_s);
             TypeCell(grid, 8, SymbolTableModel::SymbolColumn, u"MOTOR_START_BUTTON_LONG"_s);
             BackToTheLadder();
         }},
        {"a symbol changed in the user table, addresses and symbols shown",
         [this] {
             ShowBoth();
             view->repaint();
             TypeCell(OpenUserTable(), 1, SymbolTableModel::SymbolColumn, u"PUMP_1_OF_THE_SECOND_TANK"_s);
             BackToTheLadder();
         }},
        {"a symbol's row deleted, addresses and symbols shown",
         [this] {
             ShowBoth();
             view->repaint();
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
             OpenUserTable();
             prompts.AnswerFileDialog(csv);
             ASSERT_TRUE(frame->Router().Execute(CSymbolTableView::kImportTable));
             BackToTheLadder();
         }},
        {"a symbol defined for a name typed into an operand",
         [this] {
             CNetwork& first = *Units().GetHead()->GetNetworkAt(0);
             CTextBox& operand = *RungBuilder::ElementOf(first.GetDiagram(), u"X0"_s)->GetOperands().GetAt(0);
             CRect rect;
             operand.GetAbsoluteDisplayRect(rect);
             UserInput::Click(UserInput::ScreenPoint(
                 *view->viewport(),
                 view->ToViewport(CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2))));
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
                 *view->viewport(), QPoint(view->viewport()->width() - 5, view->viewport()->height() - 5)));
         }},
        {"a subroutine renamed in its properties, addresses and symbols shown",
         [this] {
             ShowBoth();
             view->repaint();
             Click(Find(Kind::ProgramUnit, u"P0:"_s + Units().GetTail()->GetName()));
             prompts.DriveDialog([](QDialog& properties) {
                 ClickOn(properties.findChild<QLineEdit*>(u"c1045"_s));
                 UserInput::TypeOver(u"FILLING_STATION"_s);
                 ClickOn(properties.findChild<QAbstractButton*>(u"c1"_s));
             });
             ASSERT_TRUE(frame->Router().Execute(ProjectContentCommands::kProgramUnitProperties));
             ASSERT_EQ(Units().GetTail()->GetName(), u"FILLING_STATION"_s);
             BackToTheLadder();
         }},
        {"the device model changed, addresses and symbols shown",
         [this] {
             ShowBoth();
             view->repaint();
             prompts.DriveDialog([](QDialog& models) {
                 TakeNextEntry(models.findChild<QComboBox*>(u"c1067"_s));
                 ClickOn(models.findChild<QAbstractButton*>(u"c1"_s));
             });
             prompts.AnswerMessageBox(IDYES);
             DoubleClick(Find(Kind::Device));
             ASSERT_EQ(Document().GetCurrentModel()->ID, kSecondModel);
             BackToTheLadder();
         }},
    };
    for (const auto& c : cases) {
        Open(LongProject());
        c.change();
        ExpectShownAsInAFreshWindow(c.what);
    }
}

} // namespace
