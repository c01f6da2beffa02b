// A value still being typed into a grid cell (its editor open, Enter not pressed) when the user closes the grid's
// window, the project or the program: it is taken as Enter takes it, with the same checks.
#include "comm/dialogs/CStatusGridCtrl.h"
#include "comm/watchbar/CWatchBar.h"
#include "project/CAddrMonitorTable.h"
#include "project/CProjectManager.h"
#include "project/SymbolEditorStrings.h"
#include "project/SymbolTableModel.h"
#include "project/symboleditor/CSymbolGridCtrl.h"
#include "project/symboleditor/CSymbolTableView.h"
#include "shell/CMDITabGroups.h"
#include "shell/ProjectCommandStrings.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/shell/ProjectTreeFixture.h"
#include "tests/support/ContextMenuChoice.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabBar>
#include <QTest>

namespace {

using Kind = CProjectTreeCtrl::ItemKind;
constexpr unsigned kClose = 57602;
constexpr int kAddress = SymbolTableModel::AddressColumn;
constexpr int kComment = SymbolTableModel::CommentColumn;

// Each case starts from a freshly saved project, leaves a cell's editor open, and closes through
// one of four paths. It then checks the table and the message boxes that were shown.
class CellBeingTypedCloseTest : public ProjectTreeFixtureOf<CMainFrame> {
protected:
    // A way the user closes a document window or the whole project (which asks whether to save, answered Yes).
    struct ClosePath {
        const char* name;
        // closesProject says whether the path also raises the save question, and whether the check
        // must reopen the project from disk. close is called on the fixture through the member
        // pointer.
        bool closesProject;
        void (CellBeingTypedCloseTest::*close)(QMdiSubWindow* window);
    };
    static const ClosePath kClosePaths[4];

    // A new project of the first model, saved, without changes.
    void StartCase(int number) {
        // Any project left from the previous case is closed first, answering No if it was changed.
        // Each case number gets its own file, so no case reads another case's save.
        if (frame->IsProjectLoaded()) {
            if (Document().IsModified())
                prompts.AnswerMessageBox(IDNO);
            ASSERT_TRUE(frame->Router().Execute(ProjectCommands::kCloseProject));
        }
        NewProject();
        path = Work(QStringLiteral("cells%1.szp").arg(number));
        SaveAs(path);
        // The document starts clean, so the window paths can show that the typed cell alone marks
        // it modified.
        ASSERT_FALSE(Document().IsModified());
    }
    // The saved project opened as the user opens it.
    void Reopen() {
        prompts.AnswerFileDialog(path);
        ASSERT_TRUE(frame->Router().Execute(ProjectCommands::kOpenProject));
        ASSERT_TRUE(frame->IsProjectLoaded());
    }

    // The document windows, after the closed ones went.
    QList<QMdiSubWindow*> Windows() const {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return frame->GetMDIArea()->Documents();
    }
    CSymbolTable& UserTable() const { return *Document().GetSymbolTables().GetTables().GetTail(); }
    // The user table's window, opened from the project tree.
    QMdiSubWindow* OpenUserTable() {
        DoubleClick(Find(Kind::SymbolTable, UserTable().Name()));
        QMdiSubWindow* window = frame->MDIGetActive();
        // Returns nullptr when the active window does not hold a symbol table view, so callers
        // assert on the result.
        return window != nullptr && qobject_cast<CSymbolTableView*>(window->widget()) ? window : nullptr;
    }
    static CSymbolGridCtrl& SymbolGrid(const QMdiSubWindow& window) {
        // Assumes the window holds a CSymbolTableView; only windows from OpenUserTable are passed
        // here.
        return *static_cast<CSymbolTableView*>(window.widget())->GetGrid();
    }
    CStatusGridCtrl& WatchGrid() const {
        CWatchBar& bar = *frame->WatchBar();
        bar.raise();
        EXPECT_TRUE(ProcessEventsUntil([&] { return bar.isVisible(); }));
        return *bar.Grid(0);
    }

    // Clicks the cell, opens its editor with F2 and types the text; the editor stays open unless `enter`.
    static void Type(QAbstractItemView& grid, int row, int column, const QString& text, bool enter = false) {
        const QModelIndex cell = grid.model()->index(row, column);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
        QTest::keyClick(&grid, Qt::Key_F2);
        // The open editor is what indexWidget returns for the cell. If no editor opened, the
        // helper stops at ASSERT_NE.
        auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(cell));
        ASSERT_NE(editor, nullptr) << "no editor in row " << row << ", column " << column;
        QTest::keyClicks(editor, text);
        if (enter) {
            QTest::keyClick(editor, Qt::Key_Return);
            // The delegate commits on Enter by a queued call.
            QApplication::processEvents();
        }
        // The editor must still be open when Enter was not pressed, and gone when it was.
        EXPECT_EQ(grid.indexWidget(cell) != nullptr, !enter);
    }

    // The close paths.
    void ClickTabCloseButton(QMdiSubWindow* window) {
        QMdiArea& group = *window->mdiArea();
        QTabBar& tabs = *group.findChild<QTabBar*>();
        const int tab = int(group.subWindowList().indexOf(window));
        QWidget* button = tabs.tabButton(tab, QTabBar::RightSide);
        if (button == nullptr)
            button = tabs.tabButton(tab, QTabBar::LeftSide);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void ChooseCloseInTabMenu(QMdiSubWindow* window) {
        EXPECT_EQ(ContextMenuChoice::ChooseInTabMenu(*window, kClose).size(), 1);
    }
    void CloseProject(QMdiSubWindow*) {
        prompts.AnswerMessageBox(IDYES);
        ASSERT_TRUE(frame->Router().Execute(ProjectCommands::kCloseProject));
        EXPECT_FALSE(frame->IsProjectLoaded());
    }
    void CloseMainFrame(QMdiSubWindow*) {
        prompts.AnswerMessageBox(IDYES);
        frame->close();
        EXPECT_FALSE(frame->isVisible());
        EXPECT_FALSE(frame->IsProjectLoaded());
        // The frame is shown again after closing, so later cases go on with the same frame.
        frame->show();
    }

    QString path;
};

// Two paths that close a window, then two that close the whole project. The watch test uses only
// the last two.
const CellBeingTypedCloseTest::ClosePath CellBeingTypedCloseTest::kClosePaths[4] = {
    {"the tab's close button", false, &CellBeingTypedCloseTest::ClickTabCloseButton},
    {"close in the tab menu", false, &CellBeingTypedCloseTest::ChooseCloseInTabMenu},
    {"close project", true, &CellBeingTypedCloseTest::CloseProject},
    {"closing the main frame", true, &CellBeingTypedCloseTest::CloseMainFrame},
};

} // namespace

TEST_F(CellBeingTypedCloseTest, ASymbolCellBeingTypedIsEnteredWhenItsWindowOrTheProjectCloses) {
    const QString saveQuestion = Text(ProjectCommandStrings::kSaveChanges);
    const QString invalidAddress = Text(SymbolEditorStrings::kInvalidAddress);
    // "d10" is entered as "D10". "Q5" is refused with the invalid-address box and leaves the
    // address empty, while the comment entered before it stays.
    const struct {
        const char* name;
        // Entered with Enter before the address is typed.
        const char* comment;
        const char* typed;
        // What the table holds afterwards.
        const char* address;
        bool refused;
    } entries[] = {
        {"a valid address", "", "d10", "D10", false},
        {"an invalid address", "pump", "Q5", "", true},
    };
    // Counts 1 to 8 over 4 paths times 2 entries, giving one project file each.
    int number = 0;
    for (const ClosePath& closePath : kClosePaths)
        for (const auto& entry : entries) {
            SCOPED_TRACE(std::string(closePath.name) + ", " + entry.name);
            StartCase(++number);
            QPointer<QMdiSubWindow> window = OpenUserTable();
            ASSERT_NE(window, nullptr);
            const QString comment = QString::fromUtf8(entry.comment);
            if (!comment.isEmpty())
                Type(SymbolGrid(*window), 0, kComment, comment, true);
            Type(SymbolGrid(*window), 0, kAddress, QString::fromUtf8(entry.typed));
            // OK is queued for the invalid-address box that the close will raise.
            if (entry.refused)
                prompts.AnswerMessageBox(IDOK);
            // Only messages shown from here on are compared.
            const qsizetype shownBefore = MessageTexts().size();

            (this->*closePath.close)(window);
            EXPECT_FALSE(Windows().contains(window));
            // The QPointer turns null once the sub-window has been deleted.
            EXPECT_TRUE(window.isNull());
            // The address is checked before the save question is asked, so the refusal's box comes
            // first.
            QStringList expectedPrompts;
            if (entry.refused)
                expectedPrompts << invalidAddress;
            if (closePath.closesProject)
                expectedPrompts << saveQuestion;
            EXPECT_EQ(MessageTexts().mid(shownBefore), expectedPrompts);

            // Project paths reopen from disk, so the check reads what was saved. Window paths
            // leave the project open and modified by the entry.
            if (closePath.closesProject)
                Reopen();
            else
                EXPECT_TRUE(Document().IsModified());
            window = OpenUserTable();
            ASSERT_NE(window, nullptr);
            const QAbstractItemModel& cells = *SymbolGrid(*window).model();
            EXPECT_EQ(cells.index(0, kAddress).data().toString(), QString::fromUtf8(entry.address));
            EXPECT_EQ(cells.index(0, kComment).data().toString(), comment);
            EXPECT_EQ(prompts.Unanswered(), 0);
        }
}

// Only the project-closing paths apply, because the watch bar has no document window to close.
// "d100" stays in the open editor until the close.
TEST_F(CellBeingTypedCloseTest, AWatchCellBeingTypedIsEnteredWhenTheProjectCloses) {
    int number = 0;
    for (const ClosePath& closePath : kClosePaths) {
        if (!closePath.closesProject)
            continue;
        SCOPED_TRACE(closePath.name);
        StartCase(++number);
        Type(WatchGrid(), 0, CStatusGridCtrl::AddressColumn, QStringLiteral("d100"));
        const qsizetype shownBefore = MessageTexts().size();

        (this->*closePath.close)(nullptr);
        // A valid address raises only the save question.
        EXPECT_EQ(MessageTexts().mid(shownBefore), QStringList{Text(ProjectCommandStrings::kSaveChanges)});

        Reopen();
        // Both the monitor table's first node and the grid show D100 in upper case.
        EXPECT_EQ(Document().GetMonitorTables().Tables.GetHead()->Nodes.GetHead()->Address, QStringLiteral("D100"));
        EXPECT_EQ(WatchGrid().model()->index(0, CStatusGridCtrl::AddressColumn).data().toString(),
                  QStringLiteral("D100"));
    }
}
