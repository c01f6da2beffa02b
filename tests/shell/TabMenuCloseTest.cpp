// The close entry of the tab menu (menu 205) on the project's document windows: a ladder window, a symbol table,
// the element-usage window and a C code window, each edited first where it can be.
#include "codegen/CCodeProg.h"
#include "codegen/ui/CCodeView.h"
#include "codegen/ui/CCustomEditCtrl.h"
#include "ladder/CLogicProg.h"
#include "ladder/widgets/CLogicProgView.h"
#include "project/CProjectManager.h"
#include "project/SymbolTableModel.h"
#include "project/symboleditor/CSymbolGridCtrl.h"
#include "project/symboleditor/CSymbolTableView.h"
#include "shell/CMDITabGroups.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/shell/ProjectTreeFixture.h"
#include "tests/support/ContextMenuChoice.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <functional>

namespace {

using Kind = CProjectTreeCtrl::ItemKind;
constexpr unsigned kClose = 57602;

class TabMenuCloseTest : public ProjectTreeFixtureOf<CMainFrame> {
protected:
    void SetUp() override {
        ProjectTreeFixtureOf::SetUp();
        NewProject();
    }

    // The document windows, after the closed ones went.
    QList<QMdiSubWindow*> Windows() const {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return frame->GetMDIArea()->Documents();
    }
    CSymbolTable& UserTable() const { return *Document().GetSymbolTables().GetTables().GetTail(); }
    const CCodeProg& UserSource() const {
        return *Code().GetUserCode().CodeProgs().FindByName(QStringLiteral("USER.C"));
    }

    // Types the comment into the first row of the active symbol table window and presses Enter.
    void TypeSymbolComment(const QString& comment) {
        auto* view = qobject_cast<CSymbolTableView*>(frame->MDIGetActive()->widget());
        ASSERT_NE(view, nullptr);
        CSymbolGridCtrl& grid = *view->GetGrid();
        const QModelIndex cell = grid.model()->index(0, SymbolTableModel::CommentColumn);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
        QTest::keyClick(&grid, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(cell));
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, comment);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // Types the text at the end of the active C code window.
    void TypeCode(const QString& text) {
        auto* view = qobject_cast<CCodeView*>(frame->MDIGetActive()->widget());
        ASSERT_NE(view, nullptr);
        QWidget* edit = view->GetEditCtrl().viewport();
        QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    }
};

} // namespace

TEST_F(TabMenuCloseTest, CloseInTheTabMenuClosesEachDocumentWindowAndTheProjectKeepsItsEdits) {
    CLogicProg* sub = Units().GetAt(1);
    const qsizetype subNetworks = sub->GetNetworkCount();
    const struct {
        const char* window;
        std::function<void()> open;
        // Edits the open window the n-th time (from 1), as a user does.
        std::function<void(int n)> edit;
        // Whether the project holds the edits of the first n times.
        std::function<bool(int n)> kept;
    } cases[] = {
        {"ladder",
         [&] { DoubleClick(Find(Kind::ProgramUnit, sub->GetAddressLabel() + QLatin1Char(':') + sub->GetName())); },
         [&](int) { ASSERT_TRUE(frame->Router().Execute(CLogicProgView::kAddNetwork)); },
         [&](int n) { return sub->GetNetworkCount() == subNetworks + n; }},
        {"symbol table", [&] { DoubleClick(Find(Kind::SymbolTable, UserTable().Name())); },
         [&](int n) { TypeSymbolComment(QStringLiteral("pump%1").arg(n)); },
         [&](int n) { return UserTable().GetNodes().GetAt(0)->Comment() == QStringLiteral("pump%1").arg(n); }},
        {"element usage", [&] { DoubleClick(Find(Kind::ElementUsage)); }, [](int) {}, [](int) { return true; }},
        {"C code", [&] { Click(Find(Kind::UserSource)); },
         [&](int n) { TypeCode(QStringLiteral("int closed%1;").arg(n)); },
         [&](int n) {
             return UserSource().Source().Bytes().contains(QStringLiteral("int closed%1;").arg(n).toLatin1());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        for (int n = 1; n <= 2; ++n) {
            SCOPED_TRACE(n);
            const QList<QMdiSubWindow*> before = Windows();
            c.open();
            QPointer<QMdiSubWindow> window = frame->MDIGetActive();
            ASSERT_NE(window, nullptr);
            ASSERT_FALSE(before.contains(window)) << "no new window came up";
            c.edit(n);
            const qsizetype prompted = prompts.Shown().size();

            EXPECT_EQ(ContextMenuChoice::ChooseInTabMenu(*window, kClose),
                      (QList<PopupEntry>{{kClose, QStringLiteral("关闭&C"), true, false}}));
            EXPECT_EQ(Windows(), before);
            EXPECT_TRUE(window.isNull());
            EXPECT_EQ(prompts.Shown().size(), prompted) << "closing asked something";
            EXPECT_TRUE(c.kept(n));
            EXPECT_TRUE(Document().IsModified());
        }
    }
}
