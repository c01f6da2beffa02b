// Symbol table windows in the main frame: open or activate, the view's keys and commands, ending edits.
#include "platform/PromptPort.h"
#include "project/CProjectManager.h"
#include "project/symboleditor/CSymbolGridCtrl.h"
#include "project/symboleditor/CSymbolTableDoc.h"
#include "project/symboleditor/CSymbolTableView.h"
#include "project/ProjectAccess.h"
#include "project/SymbolTableModel.h"
#include "shell/CMDITabGroups.h"
#include "shell/SymbolTableTemplate.h"
#include "shell/LadderTemplate.h"
#include "tests/shell/MainFrameFixture.h"
#include "tests/support/ScriptedPrompts.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

namespace {

// A frame with the ladder template and the symbol table template, and a project holding a system table and
// a user table of 10 rows.
class SymbolTableWindowTest : public MainFrameFixture {
protected:
    // The string loader is set first, so strings PromptPort looks up from here on come from the
    // fixture's resources. The lambda captures this, and TearDown resets the loader only after the
    // frame is gone.
    void SetUp() override {
        MainFrameFixture::SetUp();
        PromptPort::SetStringLoader([this](int id) { return resources.LoadString(id); });
        templates.push_back(std::make_unique<CMultiDocTemplate>(
            129, LadderTemplate::Classes(resources)));
        templates.push_back(std::make_unique<CMultiDocTemplate>(129, SymbolTableTemplate::Classes(resources)));
        frame = std::make_unique<CMainFrame>();
        // Hands the frame the registry, language command 33086 and both templates. LoadFrame needs
        // this context already set.
        frame->SetContext({nullptr, registry.get(), 33086, nullptr, 32, &templates});
        ASSERT_TRUE(frame->LoadFrame(CMainFrame::kFrameResourceId, resources));
        frame->resize(1024, 700);
        frame->show();
        // The frame's own project, which it makes the current one.
        CProjectManager& document = frame->GetDocument();
        // A system table of one row, SM0. Later tests check that insertion leaves it at one row.
        auto system = std::make_unique<CSymbolTable>();
        system->SetSystem(true);
        system->SetName(QStringLiteral("特殊继电器"));
        system->AddNode(std::make_unique<CSymbolNode>(QStringLiteral("SM0"), QStringLiteral("SM_RUN"), QString()));
        systemTable = document.GetSymbolTables().AddTable(std::move(system));
        // The tests expect this user table to have 10 rows and the title 用户自定义符号表.
        userTable = document.GetSymbolTables().AddUserSymbolTable();
    }
    void TearDown() override {
        // The frame is destroyed while the loader still points at the fixture's resources.
        frame.reset();
        PromptPort::ResetStringLoader();
    }

    // Null when no window is active, or when the active window holds something other than a symbol
    // view, such as the QLabel a later test adds.
    CSymbolTableView* ActiveSymbolView() const {
        QMdiSubWindow* active = frame->MDIGetActive();
        return active ? qobject_cast<CSymbolTableView*>(active->widget()) : nullptr;
    }
    QList<QMdiSubWindow*> Windows() const { return frame->GetMDIArea()->Documents(); }

    CProjectManager& Document() const { return frame->GetDocument(); }
    std::vector<std::unique_ptr<CMultiDocTemplate>> templates;
    CSymbolTable* systemTable = nullptr;
    CSymbolTable* userTable = nullptr;
    std::unique_ptr<CMainFrame> frame;
    ScriptedPrompts prompts;
};

} // namespace

// Opening a table that already has a window activates and restores that window and refreshes its
// title from the table's current name, instead of adding one. A null table is refused.
TEST_F(SymbolTableWindowTest, EachTableOpensOneWindowWhichOpeningAgainActivates) {
    ASSERT_TRUE(frame->OpenSymbolTable(userTable));
    ASSERT_EQ(Windows().size(), 1);
    QMdiSubWindow* userWindow = frame->MDIGetActive();
    EXPECT_EQ(userWindow->objectName(), QStringLiteral("CSymbolTableFrame"));
    EXPECT_EQ(userWindow->windowTitle(), QStringLiteral("用户自定义符号表"));
    ASSERT_NE(ActiveSymbolView(), nullptr);
    EXPECT_EQ(ActiveSymbolView()->GetDocument().GetTable(), userTable);
    EXPECT_EQ(ActiveSymbolView()->GetGrid()->model()->rowCount(), 10);
    EXPECT_EQ(frame->CurrentMenuId(), 129);

    ASSERT_TRUE(frame->OpenSymbolTable(systemTable));
    ASSERT_EQ(Windows().size(), 2);
    EXPECT_EQ(frame->MDIGetActive()->windowTitle(), QStringLiteral("特殊继电器"));

    userWindow->showMinimized();
    userTable->SetName(QStringLiteral("电机"));
    ASSERT_TRUE(frame->OpenSymbolTable(userTable));
    EXPECT_EQ(Windows().size(), 2);
    EXPECT_EQ(frame->MDIGetActive(), userWindow);
    EXPECT_FALSE(userWindow->isMinimized());
    EXPECT_EQ(userWindow->windowTitle(), QStringLiteral("电机"));
    EXPECT_FALSE(frame->OpenSymbolTable(nullptr));

    // Closed, the window is made anew; a table that leaves the project takes its window with it.
    userWindow->close();
    // close only schedules deletion, so the count drops once deferred deletes have run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Windows().size(), 1);
    ASSERT_TRUE(frame->OpenSymbolTable(userTable));
    EXPECT_EQ(Windows().size(), 2);
    // Destroying the table removes its window, leaving the system table's window active.
    Document().GetSymbolTables().TakeTable(userTable).reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Windows().size(), 1);
    EXPECT_EQ(frame->MDIGetActive()->windowTitle(), QStringLiteral("特殊继电器"));
}

TEST_F(SymbolTableWindowTest, CtrlIInsertsOnlyInAnActiveUserSymbolView) {
    ASSERT_TRUE(frame->OpenSymbolTable(userTable));
    CSymbolGridCtrl* grid = ActiveSymbolView()->GetGrid();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(userTable->GetCount(), 11);
    EXPECT_TRUE(Document().IsModified());
    QTest::keyClick(grid, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(userTable->GetCount(), 11) << "no row selected, none deleted";
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(userTable->GetCount(), 10);

    // The area takes the label as a document, so the key goes to an active window that is not a
    // symbol view.
    auto* other = new QLabel(QStringLiteral("other"));
    frame->GetMDIArea()->AddDocument(other);
    QTest::keyClick(other, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(userTable->GetCount(), 10);

    ASSERT_TRUE(frame->OpenSymbolTable(systemTable));
    QTest::keyClick(ActiveSymbolView()->GetGrid(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(systemTable->GetCount(), 1);
    EXPECT_FALSE(frame->Router().Update(CSymbolTableView::kInsertSymbol).IsEnabled());
    EXPECT_EQ(ActiveSymbolView()->BuildContextMenu(), nullptr);
    EXPECT_TRUE(frame->Router().Update(CSymbolTableView::kExportTable).IsEnabled());
    EXPECT_TRUE(prompts.Shown().isEmpty());
}

// For a user table, the first four ids are disabled and the other six enabled. Select all gives 30
// indexes over the 10 rows.
TEST_F(SymbolTableWindowTest, TheViewsCommandsAndTheirStates) {
    ASSERT_TRUE(frame->OpenSymbolTable(userTable));
    CommandRouter& router = frame->Router();
    for (const unsigned disabled : {57634u, 57635u, 57637u, 32851u})
        EXPECT_FALSE(router.Update(disabled).IsEnabled()) << disabled;
    for (const unsigned enabled : {32923u, 33053u, 32924u, 33074u, 33075u, 57642u})
        EXPECT_TRUE(router.Update(enabled).IsEnabled()) << enabled;

    ASSERT_TRUE(router.Execute(CSymbolTableView::kSelectAll));
    EXPECT_EQ(ActiveSymbolView()->GetGrid()->selectionModel()->selectedIndexes().size(), 30);

    std::unique_ptr<QMenu> menu = ActiveSymbolView()->BuildContextMenu();
    ASSERT_NE(menu, nullptr);
    QList<unsigned> ids;
    for (const QAction* action : menu->actions())
        ids << action->data().toUInt();
    // The context menu's action data in order; the entry with 0 sits between the third and fourth
    // commands.
    EXPECT_EQ(ids, (QList<unsigned>{32923, 33053, 32924, 0, 33074, 33075}));
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("插入单个符号(&I)"));
    ActiveSymbolView()->GetGrid()->setCurrentIndex(ActiveSymbolView()->GetGrid()->model()->index(3, 0));
    // The first entry, with row 3 current, inserts one row: 10 becomes 11.
    menu->actions().at(0)->trigger();
    EXPECT_EQ(userTable->GetCount(), 11);
}

// Text typed in an open editor is not in the table until EndSymbolTableEdits ends the edit.
// Switching windows leaves row 2's comment empty, and the call then commits pump even though that
// grid is no longer active.
TEST_F(SymbolTableWindowTest, EndSymbolTableEditsAcceptsWhatEveryGridHasBeingTyped) {
    ASSERT_TRUE(frame->OpenSymbolTable(userTable));
    CSymbolGridCtrl* grid = ActiveSymbolView()->GetGrid();
    grid->setCurrentIndex(grid->model()->index(2, SymbolTableModel::CommentColumn));
    QTest::keyClick(grid, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("pump"));
    ASSERT_TRUE(frame->OpenSymbolTable(systemTable));
    EXPECT_TRUE(userTable->GetNodes().GetAt(2)->Comment().isEmpty());

    frame->EndSymbolTableEdits();
    EXPECT_EQ(userTable->GetNodes().GetAt(2)->Comment(), QStringLiteral("pump"));
}

TEST_F(SymbolTableWindowTest, AFrameThatCannotBeMadeIsReportedAndOpensNothing) {
    CMultiDocTemplate::Classes classes = SymbolTableTemplate::Classes(resources);
    // A frame factory that returns null makes the template unable to build a window.
    classes.createFrame = [] { return std::unique_ptr<QMdiSubWindow>(); };
    CMultiDocTemplate broken(129, std::move(classes));
    prompts.AnswerMessageBox(IDOK);
    // The first callback answers false for any object and the second does nothing.
    const CMainFrame::DocumentBinding binding{[](const QObject&) { return false; }, [](QObject&) {},
                                              QStringLiteral("x")};

    // OpenDocumentWindow returns null and shows one message. It leaves neither a window in the
    // area nor a document in the template.
    EXPECT_EQ(frame->OpenDocumentWindow(broken, binding), nullptr);
    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_EQ(prompts.Shown()[0].text, QStringLiteral("Failed to create empty document."));
    EXPECT_TRUE(Windows().isEmpty());
    EXPECT_TRUE(broken.GetDocuments().isEmpty());
}
