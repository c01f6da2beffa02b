// Windows that show project objects, taken where they used to outlive them: a system symbol table window
// across a model change, the element usage window across the deletion or change of a used user instruction,
// and a C code editor moved to another tab group.
#include "codegen/CCodeProg.h"
#include "codegen/CodeProjectExtension.h"
#include "codegen/ui/CCodeDoc.h"
#include "codegen/ui/CCodeFrame.h"
#include "codegen/ui/CCodeView.h"
#include "codegen/ui/CCustomEditCtrl.h"
#include "codegen/ui/CodeEditorSet.h"
#include "ladder/widgets/CLogicProgView.h"
#include "platform/PromptPort.h"
#include "project/CProjectManager.h"
#include "project/SymbolTableModel.h"
#include "project/symboleditor/CSymbolGridCtrl.h"
#include "project/symboleditor/CSymbolTableDoc.h"
#include "project/symboleditor/CSymbolTableView.h"
#include "shell/CMDITabGroups.h"
#include "shell/CMainFrame.h"
#include "shell/ProjectCommands.h"
#include "shell/ProjectContentCommands.h"
#include "shell/usage/CGEUseStatusFrame.h"
#include "tests/e2e/LadderSteps.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/shell/lifetimes/WindowsRoad.h"
#include "tests/support/EventLoop.h"
#include "tests/support/UserInput.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTest>

namespace {

// The command that moves the active tab into a new horizontal tab group. The tests find the moved
// window afterwards with SecondGroupsWindow.
constexpr unsigned kNewHorizontalTabGroup = 32966;
const QString kCanModel = QStringLiteral("QX3-32MT-E");
const QString kOtherModel = QStringLiteral("QX3-16MR");

using WindowFaultsTest = WindowsRoad;

// The rows a symbol table window shows, as "address|symbol|comment".
QStringList RowsShown(const SymbolTableModel& model) {
    // Each row joins the cells of all ColumnCount columns with '|'. This matches the format RowsOf
    // builds from the table's nodes, so the two lists are equal only when the grid shows the nodes
    // in the same order and with the same text.
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < SymbolTableModel::ColumnCount; ++column)
            cells << model.index(row, column).data().toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Example: a node with address D0 and an empty symbol and comment gives "D0||".
QStringList RowsOf(const CSymbolTable& table) {
    QStringList rows;
    for (const CSymbolNode* node : table.GetNodes())
        rows << node->Addr() + u'|' + node->Symbol() + u'|' + node->Comment();
    return rows;
}

} // namespace

// Each system table's window records, at every TableRemoved, whether the project still listed that
// table at that moment. After the model change each record must be exactly {true}: heard once,
// before the table left the collection. An empty list means the window never let go, {false} means
// it let go too late, and two entries mean it heard twice.
TEST_F(WindowFaultsTest, SystemTableWindowsLetGoOfTheirTablesBeforeAModelChangeFreesThem) {
    NewProject(kCanModel);
    // Each system table's window, and whether the project still held its table when the window let go of it.
    struct Opened {
        const CSymbolTable* table;
        QList<bool> heldWhenLetGo;
    };
    std::vector<Opened> opened;
    const CSymbolTableCollection& tables = Frame().GetDocument().GetSymbolTables();
    for (const CSymbolTable* table : tables.GetTables())
        if (table->IsSystem())
            opened.push_back({table, {}});
    // With no system tables the checks below would pass without testing anything.
    ASSERT_FALSE(opened.empty());
    for (Opened& window : opened) {
        DoubleClick(App().TreeItem(window.table->Name()));
        auto* view = qobject_cast<CSymbolTableView*>(App().ActiveDocument());
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->GetDocument().GetTable(), window.table);
        // The lambda holds references into opened, which is not resized after the loop above, so
        // they stay valid. The view is the context object, so the connection ends when the view is
        // destroyed.
        QObject::connect(view->GetGrid()->GetModel(), &SymbolTableModel::TableRemoved, view, [&tables, &window] {
            bool held = false;
            for (const CSymbolTable* table : tables.GetTables())
                held = held || table == window.table;
            window.heldWhenLetGo << held;
        });
    }

    ChangeModel(kOtherModel);

    for (const Opened& window : opened)
        EXPECT_EQ(window.heldWhenLetGo, QList<bool>{true}) << "a window heard of its table after it was freed";
    // Every symbol table window left shows a table of the project, row by row as the table holds it.
    for (QMdiSubWindow* window : DocumentWindows()) {
        // Painting makes each window read what it shows, so a window that outlived its table fails
        // here.
        window->widget()->grab();
        auto* view = qobject_cast<CSymbolTableView*>(window->widget());
        if (view == nullptr)
            continue;
        const CSymbolTable* shown = view->GetDocument().GetTable();
        ASSERT_NE(shown, nullptr) << "a window without its table stays open";
        bool held = false;
        for (const CSymbolTable* table : tables.GetTables())
            held = held || table == shown;
        ASSERT_TRUE(held) << "a window shows a table the project no longer holds";
        EXPECT_EQ(RowsShown(*view->GetGrid()->GetModel()), RowsOf(*shown));
    }
    // Only one document window may be left; any further one is a system table window that was not
    // closed.
    EXPECT_EQ(DocumentWindows().size(), 1) << "a replaced table's window is still open";
}

// Each case starts with a new project holding TWICE with one parameter, a first rung "TWICE D100"
// and a second rung "MOV K1 D100", which gives two uses of D100. After deletion only the MOV row
// is left. With a second parameter both rows stay.
TEST_F(WindowFaultsTest, UsesListedComeFromTheProgramAfterAUsedUserInstructionGoesOrChanges) {
    const struct {
        const char* name;
        std::function<void(WindowsRoad&)> command;
        QStringList usesAfter;
    } cases[] = {
        {"deleted",
         [](WindowsRoad& road) {
             road.m_prompts.AnswerMessageBox(IDYES);
             ASSERT_TRUE(road.TreeCommand(road.UserInstEntry(), ProjectContentCommands::kDeleteUserInst));
         },
         {QStringLiteral("1|D100|主程序|网络2|MOV")}},
        {"given another parameter",
         [](WindowsRoad& road) {
             road.m_prompts.DriveDialog([](QDialog& dialog) {
                 // Chooses "2" in control 1054 and confirms the dialog.
                 EXPECT_TRUE(RoadDialog::Choose(dialog, 1054, QStringLiteral("2")));
                 RoadDialog::Press(dialog, IDOK);
             });
             ASSERT_TRUE(road.TreeCommand(road.UserInstEntry(), ProjectContentCommands::kUserInstProperties));
         },
         {QStringLiteral("1|D100|主程序|网络1|TWICE"), QStringLiteral("2|D100|主程序|网络2|MOV")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The project of the case before is not saved.
        if (Frame().IsProjectLoaded())
            m_prompts.AnswerMessageBox(IDNO);
        NewProject(kCanModel);
        NewUserInst(QStringLiteral("TWICE"), 1);
        CLogicProgView* main = UnitView(QStringLiteral("MAIN"));
        ASSERT_NE(main, nullptr);
        LadderSteps::TypeRung(*main, 1, {QStringLiteral("LD X0"), QStringLiteral("TWICE D100")});
        LadderSteps::TypeRung(*main, 2, {QStringLiteral("LD X1"), QStringLiteral("MOV K1 D100")});
        CGEUseStatusView* usage = LocateInUsage(QStringLiteral("D"), QStringLiteral("100"));
        ASSERT_NE(usage, nullptr);
        ASSERT_EQ(UsesShown().size(), 2);

        // The usage window stays in front while the tree's menu runs the command; D100 is located again.
        c.command(*this);
        // Locating again makes the list read the program as the command left it, not the rows it
        // held before.
        TypeLocate(*usage, QStringLiteral("100"));
        EXPECT_EQ(UsesShown(), c.usesAfter);
        for (QMdiSubWindow* window : DocumentWindows())
            window->widget()->grab();
    }
}

// The editor is moved into a new tab group, then saved and closed from there. Its frame must move
// with it and it must stay registered in CodeEditors. Both the save and the close must write its
// text into USER.C.
TEST_F(WindowFaultsTest, AMovedCodeEditorSavesAndClosesAsOneThatNeverMoved) {
    NewProject(kCanModel);
    App().ClickTreeItem(*Entry(PromptPort::LoadString(kUserSourceEntry)));
    auto* editor = qobject_cast<CCodeView*>(App().ActiveDocument());
    ASSERT_NE(editor, nullptr);
    // The same viewport is clicked again after the move, which also checks that the move kept the
    // widget.
    QWidget* text = editor->GetEditCtrl().viewport();
    UserInput::Click(UserInput::ScreenPoint(*text));
    UserInput::Key(Qt::Key_End, Qt::ControlModifier);
    UserInput::Type(QStringLiteral("\nint moved;\n"));

    ASSERT_TRUE(DropActiveTab(kNewHorizontalTabGroup));
    CMDITabGroups& groups = *Frame().GetMDIArea();
    QMdiSubWindow* moved = SecondGroupsWindow();
    ASSERT_NE(moved, nullptr);
    ASSERT_NE(qobject_cast<CCodeFrame*>(moved), nullptr) << "the editor's frame did not move with it";
    EXPECT_EQ(moved->widget(), editor);
    QMdiSubWindow* left = groups.Group(0)->subWindowList().value(0);
    ASSERT_NE(left, nullptr);
    // The window left in the first group must still be shown maximized.
    EXPECT_TRUE(left->isMaximized()) << "the document left behind is shown as a framed window";
    EXPECT_EQ(Frame().CodeEditors().FindEditor(editor->GetDocument().GetEditedObject()), editor);

    const CCodeProg* user = Frame().GetCodeExtension()->GetUserCode().CodeProgs().FindByName(QStringLiteral("USER.C"));
    ASSERT_NE(user, nullptr);
    // The new project has no path yet, so the save asks for one.
    m_prompts.AnswerFileDialog(m_folder.WorkPath(QStringLiteral("moved.szp")));
    ASSERT_TRUE(App().ClickMenuCommand(ProjectCommands::kSaveProject));
    EXPECT_TRUE(user->Source().Bytes().contains("int moved;")) << "the save did not take the moved editor's text";

    UserInput::Click(UserInput::ScreenPoint(*text));
    UserInput::Key(Qt::Key_End, Qt::ControlModifier);
    UserInput::Type(QStringLiteral("int closed;\n"));
    QTabBar* bar = groups.Group(1)->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    auto* close = bar->tabButton(0, QTabBar::RightSide);
    ASSERT_NE(close, nullptr);
    // Closing through the tab's own close button runs the moved frame's close path.
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_TRUE(user->Source().Bytes().contains("int closed;")) << "closing the moved editor lost its text";
    // The text written on close is newer than the save, so the project is modified again.
    EXPECT_TRUE(Frame().GetDocument().IsModified());
    EXPECT_EQ(Frame().CodeEditors().Views().size(), 0);
}

// The window is moved while it lists nothing. A rung typed afterwards is listed only if bringing
// the moved window to the front and locating D100 reads the program again.
TEST_F(WindowFaultsTest, AMovedUsageWindowReadsTheProgramAgainWhenItComesToTheFront) {
    NewProject(kCanModel);
    CGEUseStatusView* usage = LocateInUsage(QStringLiteral("D"), QStringLiteral("100"));
    ASSERT_NE(usage, nullptr);
    EXPECT_TRUE(UsesShown().isEmpty());
    ASSERT_TRUE(DropActiveTab(kNewHorizontalTabGroup));
    QMdiSubWindow* moved = SecondGroupsWindow();
    ASSERT_NE(moved, nullptr);
    ASSERT_NE(qobject_cast<CGEUseStatusFrame*>(moved), nullptr) << "the usage window's frame did not move with it";

    CLogicProgView* main = UnitView(QStringLiteral("MAIN"));
    ASSERT_NE(main, nullptr);
    LadderSteps::TypeRung(*main, 1, {QStringLiteral("LD X0"), QStringLiteral("MOV K1 D100")});
    ClickTab(*moved);
    TypeLocate(*usage, QStringLiteral("100"));
    EXPECT_EQ(UsesShown(), QStringList{QStringLiteral("1|D100|主程序|网络1|MOV")});
}
