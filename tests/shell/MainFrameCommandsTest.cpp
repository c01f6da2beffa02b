// The main frame's commands: accelerator tables, menus, prompts and update states.
#include "shell/AcceleratorDispatcher.h"
#include "shell/CMDITabGroups.h"
#include "shell/CMainStatusBar.h"
#include "shell/CRecentFileList.h"
#include "shell/CResourceToolBar.h"
#include "shell/CommandActions.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/shell/MainFrameFixture.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <map>

namespace {

// Adds per-command run counts to the shared frame fixture; `ran` is keyed by command id and is
// read or cleared by the tests.
class MainFrameCommandsTest : public MainFrameFixture {
protected:
    // Counts the commands the frame runs among those given, which stay enabled.
    void Record(CMainFrame& frame, std::initializer_list<unsigned> ids) {
        for (const unsigned id : ids) {
            // Each handler only counts runs, so tests can see which command a key or menu reached.
            frame.MapCommand(id, [this, id] { ++ran[id]; });
            // Without an update handler enabling it, a command with a handler could still be
            // greyed, and its key or menu entry would do nothing.
            frame.MapUpdate(id, [](CCmdUI& ui) { ui.Enable(true); });
        }
    }

    // Focus goes to the new editor, so key clicks sent to it pass through the frame's accelerators
    // while a document is active.
    QLineEdit* OpenDocument(CMainFrame& frame) {
        auto* editor = new QLineEdit;
        frame.GetMDIArea()->AddDocument(editor);
        editor->setFocus();
        return editor;
    }

    std::map<unsigned, int> ran;
};

// Collects only actions that carry a submenu, so plain actions and separators on the bar are not
// counted as titles.
QStringList MenuTitles(const QMenuBar& bar) {
    QStringList titles;
    for (const QAction* action : bar.actions())
        if (action->menu() != nullptr)
            titles << action->text();
    return titles;
}

} // namespace

TEST_F(MainFrameCommandsTest, CompileKeyWorksOnlyWhileADocumentIsActive) {
    auto frame = MakeFrame();
    Record(*frame, {32913});

    // Without a document the key is sent to the frame itself and must run nothing.
    QTest::keyClick(frame.get(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(ran[32913], 0);

    QLineEdit* document = OpenDocument(*frame);
    QTest::keyClick(document, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(ran[32913], 1);
    // The accelerator consumes Ctrl+B, so the 'b' never reaches the editor.
    EXPECT_TRUE(document->text().isEmpty()) << "the key went to the document";
}

// Every key is tried twice: once with no view table and once with table 32920 in force. Bound keys
// must reach the same command in both contexts.
TEST_F(MainFrameCommandsTest, KeysOfTwoTablesWorkInEachContext) {
    auto frame = MakeFrame();
    Record(*frame, {32923, 32924, 34001, 57643, 32846, 32986, 33067, 57644});
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        unsigned command; // 0: bound to nothing
    } keys[] = {
        {Qt::Key_I, Qt::ControlModifier, 32923}, {Qt::Key_D, Qt::ControlModifier, 32924},
        {Qt::Key_0, Qt::ControlModifier, 34001}, {Qt::Key_Backspace, Qt::AltModifier, 57643},
        {Qt::Key_N, Qt::ControlModifier, 32846}, {Qt::Key_W, Qt::ControlModifier, 0},
        {Qt::Key_T, Qt::ControlModifier, 0},     {Qt::Key_Y, Qt::ControlModifier, 0},
    };
    QLineEdit* document = OpenDocument(*frame);
    for (const bool symbolView : {false, true}) {
        // std::nullopt removes any view table, leaving only the frame's own keys.
        frame->Accelerators().SetViewTable(symbolView ? resources.Accelerators(32920) : std::nullopt);
        for (const auto& k : keys) {
            ran.clear();
            QTest::keyClick(document, k.key, k.modifiers);
            const int expected = k.command != 0 ? 1 : 0;
            int total = 0;
            // The runs of all recorded commands are summed, so a key that reached the wrong
            // command also fails. E.g. Ctrl+W has command 0 and must give a total of 0.
            for (const auto& [id, count] : ran)
                total += count;
            EXPECT_EQ(total, expected) << "key " << k.key << (symbolView ? " in the symbol view" : "");
            if (k.command == 0)
                continue;
            EXPECT_EQ(ran[k.command], 1) << "key " << k.key;
        }
    }
}

TEST_F(MainFrameCommandsTest, MenuBarFollowsTheActiveDocument) {
    auto frame = MakeFrame();
    // Menu 128 is the one with no document; opening a document switches to 129, and closing it
    // switches back.
    EXPECT_EQ(frame->CurrentMenuId(), 128);
    EXPECT_EQ(MenuTitles(*frame->menuBar()), (QStringList{"工程(&P)", "视图(&V)", "帮助(&H)"}));

    OpenDocument(*frame);
    EXPECT_EQ(frame->CurrentMenuId(), 129);
    EXPECT_EQ(MenuTitles(*frame->menuBar()),
              (QStringList{"工程(&P)", "编辑(&E)", "视图(&V)", "生成(&B)", "P&LC", "工具(&T)", "帮助(&H)"}));
    // The caption shows the shortcut text; the action binds no key.
    QAction* pmw = frame->Commands().Find(32986);
    ASSERT_NE(pmw, nullptr);
    EXPECT_EQ(pmw->text(), QStringLiteral("打开PMW工程(&W)\tCtrl+W"));
    // The text carries "\tCtrl+W" for display only; the empty shortcut matches Ctrl+W running
    // nothing in the key table test above.
    EXPECT_TRUE(pmw->shortcut().isEmpty());

    frame->GetMDIArea()->ActiveDocument()->close();
    EXPECT_EQ(frame->CurrentMenuId(), 128);
}

TEST_F(MainFrameCommandsTest, CommandsWithoutHandlerAreGreyedInertOnesAccepted) {
    // With the English library installed, so its language command can be chosen.
    folder.AddDovatel();
    auto frame = MakeFrame();
    OpenDocument(*frame);
    // Runs the update handlers, so the enabled and checked states below are the current ones.
    frame->RefreshCommands();
    CommandActions& commands = frame->Commands();
    for (const unsigned id : {32848u, 32913u, 32868u, 57636u})
        EXPECT_FALSE(commands.Action(id)->isEnabled()) << id;
    for (const unsigned id : {32866u, 32879u, 32944u, 32946u, 32950u, 32968u, 32770u, 57665u, 33085u})
        EXPECT_TRUE(commands.Action(id)->isEnabled()) << id;
    // A command that is accepted returns true from Execute; the checked states read afterwards are
    // those the frame holds after that command.
    EXPECT_TRUE(frame->Router().Execute(32866));
    EXPECT_TRUE(commands.Action(32830)->isChecked());
    EXPECT_FALSE(commands.Action(32831)->isChecked());
    EXPECT_TRUE(commands.Action(33086)->isChecked());
}

TEST_F(MainFrameCommandsTest, PromptGivesStatusTextAndTooltip) {
    auto frame = MakeFrame();
    QAction* compile = frame->Commands().Action(32913);
    EXPECT_EQ(compile->statusTip(), QStringLiteral("生成二进制下载包"));
    EXPECT_EQ(compile->toolTip(), QStringLiteral("编译"));

    // Shown on a toolbar, the action's status tip appears on the frame's status bar.
    compile->showStatusText(frame->ToolBar(128));
    EXPECT_EQ(frame->statusBar()->currentMessage(), QStringLiteral("生成二进制下载包"));

    QAction* addSource = frame->Commands().Action(32956);
    EXPECT_EQ(addSource->statusTip(), QStringLiteral("增加源文件"));
}

TEST_F(MainFrameCommandsTest, FrameworkFileCommandsAreTheProjectCommands) {
    auto frame = MakeFrame();
    Record(*frame, {32846, 32847, 32849});
    for (const unsigned id : {57600u, 57601u, 57603u})
        frame->Router().Execute(id);
    // Comparing the whole map also proves that each framework id reached exactly one project
    // command, and nothing else ran.
    EXPECT_EQ(ran, (std::map<unsigned, int>{{32846, 1}, {32847, 1}, {32849, 1}}));
}

namespace {
// A frame whose project has a selected ladder node of type 3 (output coil).
class FrameWithSelectedCoil : public CMainFrame {
protected:
    // Answers 3 for every query, as if a node with that help topic were selected.
    int SelectedNodeHelpId() const override { return 3; }
};
} // namespace

TEST_F(MainFrameCommandsTest, HelpKeyOpensTheManualAtTheSelectedNodesTopic) {
    auto frame = MakeFrame<FrameWithSelectedCoil>();
    int helpIdSeen = 0;
    frame->MapCommand(33043, [&] { helpIdSeen = frame->GetHelpId(); });
    // F1 alone and Shift+F1 both reach command 33043. The help id is read inside the handler
    // because it is back to kHelpIdNone once the command returns.
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        helpIdSeen = 0;
        QTest::keyClick(frame.get(), Qt::Key_F1, modifiers);
        EXPECT_EQ(helpIdSeen, 3) << "modifiers " << modifiers;
        EXPECT_EQ(frame->GetHelpId(), CMainFrame::kHelpIdNone);
    }

    // Without the override, no node is selected, so the handler sees kHelpIdNone.
    auto plain = MakeFrame();
    plain->MapCommand(33043, [&] { helpIdSeen = plain->GetHelpId(); });
    QTest::keyClick(plain.get(), Qt::Key_F1);
    EXPECT_EQ(helpIdSeen, CMainFrame::kHelpIdNone);
}

TEST_F(MainFrameCommandsTest, PlaceholdersListTheBarsAndTheRecentFiles) {
    CRecentFileList recent(8);
    // The most recently added file is listed first, so a.szp becomes &1 and b.szp &2.
    recent.Add(QStringLiteral("/work/b.szp"));
    recent.Add(QStringLiteral("/work/a.szp"));
    CCmdTarget application;
    std::vector<unsigned> opened;
    // One handler covers the whole id range; entry &2 triggers 57616 + 1 = 57617.
    application.MapCommandRange(57616, 57631, [&](unsigned id) { opened.push_back(id); });
    CMainFrame frame;
    frame.SetContext({&application, registry.get(), 33086, &recent, 32, {}});
    ASSERT_TRUE(frame.LoadFrame(CMainFrame::kFrameResourceId, resources));

    QMenu* project = frame.menuBar()->actions().at(0)->menu();
    // The placeholders are filled only when the menu is about to show, so the signal is emitted by
    // hand before reading the entries.
    emit project->aboutToShow();
    QStringList texts;
    for (const QAction* action : project->actions())
        if (action->isVisible() && !action->isSeparator())
            texts << action->text();
    // Checks that the two recent files appear in order directly before Exit, wherever the list
    // starts.
    EXPECT_EQ(texts.mid(texts.indexOf(QStringLiteral("&1 a.szp")), 3),
              (QStringList{"&1 a.szp", "&2 b.szp", "退出(&X)"}));
    for (QAction* action : project->actions())
        if (action->text() == QStringLiteral("&2 b.szp"))
            action->trigger();
    EXPECT_EQ(opened, (std::vector<unsigned>{57617}));

    // The first entry of the second menu has a submenu that lists the bars and ends with the
    // customize entry.
    QMenu* tools = frame.menuBar()->actions().at(1)->menu()->actions().at(0)->menu();
    emit tools->aboutToShow();
    texts.clear();
    for (const QAction* action : tools->actions())
        if (action->isVisible() && !action->isSeparator())
            texts << action->text();
    EXPECT_EQ(texts, (QStringList{"主工具条", "程序编辑工具", "梯形图节点工具", "PLC工具", "代码编辑工具", "工程管理",
                                  "输出", "监控", "定制..."}));
}
