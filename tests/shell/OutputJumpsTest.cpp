// The output window's double click in the main frame as the program sets it up: a compiler line opens the user C
// file or the user instruction's source at its line, a network line of a build opens its unit's ladder window and
// selects the place the build named, found in the project as it stands at the double click.
#include "codegen/CCodeProg.h"
#include "codegen/ui/CCodeView.h"
#include "codegen/ui/CCustomEditCtrl.h"
#include "codegen/ui/CodeEditorSet.h"
#include "ladder/CLadderDiagram.h"
#include "ladder/widgets/CLogicProgView.h"
#include "platform/widgets/CBCGPTabWnd.h"
#include "project/base/OutputLines.h"
#include "shell/BuildCommands.h"
#include "shell/COutputList.h"
#include "shell/COutputViewBar.h"
#include "shell/ProjectContentCommands.h"
#include "tests/shell/ProjectTreeFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TabDrag.h"

#include <QMdiSubWindow>

namespace {

using Kind = CProjectTreeCtrl::ItemKind;

constexpr int kMcWithoutMcr = 673;

class OutputJumpsTest : public ProjectTreeFixtureOf<CMainFrame> {
protected:
    void SetUp() override {
        ProjectTreeFixtureOf::SetUp();
        NewProject();
    }

    COutputList& List() const { return frame->OutputBar()->GetOutputList(); }
    int Row(const QString& line) const {
        for (int row = 0; row < List().count(); ++row)
            if (List().item(row)->text() == line)
                return row;
        return -1;
    }
    void DoubleClickLine(int row) {
        List().scrollToItem(List().item(row));
        QTest::mouseDClick(List().viewport(), Qt::LeftButton, {}, List().visualItemRect(List().item(row)).center());
    }
    QWidget* ActiveDocument() const {
        QApplication::processEvents();
        QMdiSubWindow* active = frame->MDIGetActive();
        return active != nullptr ? active->widget() : nullptr;
    }
    // The unit's networks replaced by these rungs.
    static void SetRungs(CLogicProg& unit, const QStringList& rungs) {
        while (unit.GetNetworkCount() > 0)
            unit.TakeNetworkAt(0);
        for (const QString& rung : rungs)
            AddNetwork(unit, rung);
    }
    // The line of the editor's caret (from 0), or -1 when no C editor is in front.
    int CaretLineInFront() const {
        auto* view = qobject_cast<CCodeView*>(ActiveDocument());
        if (view == nullptr)
            return -1;
        int line = 0;
        int index = 0;
        view->GetEditCtrl().getCursorPosition(&line, &index);
        return line;
    }
};

TEST_F(OutputJumpsTest, ANetworkLineOfABuildSelectsItsPlaceInTheUnitsWindow) {
    CLogicProg* sub = Units().GetAt(1);
    SetRungs(*sub, {"LD(X0) OUT(Y0)", "LD(X1) MC(N0,M10)", "LD(X2) OUT(Y1)"});
    SaveAs(Work(QStringLiteral("plant.szp")));
    ASSERT_TRUE(frame->Router().Execute(BuildCommands::kCompile));
    ASSERT_TRUE(ProcessEventsUntil([&] { return !Document().IsBuildRunning(); }));
    DeliverQueuedOutputLines();
    const int row = Row(QStringLiteral(">>Network 2:") + Text(kMcWithoutMcr));
    ASSERT_GT(row, 0);
    // The main program is in front; the line brings the subroutine's window.
    ASSERT_NE(ActiveDocument(), nullptr);
    ASSERT_NE(qobject_cast<CLogicProgView*>(ActiveDocument())->GetUnit(), sub);

    DoubleClickLine(row);
    auto* view = qobject_cast<CLogicProgView*>(ActiveDocument());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetUnit(), sub);
    CNetwork* network = sub->GetNetworkAt(1);
    EXPECT_EQ(sub->GetActiveChild(), network);
    EXPECT_EQ(network->GetDiagram().GetActiveChild(), RungBuilder::ElementOf(network->GetDiagram(), "N0"));

    // Once the unit is gone, its places lead nowhere.
    Click(Find(Kind::ProgramUnit, sub->GetAddressLabel() + QLatin1Char(':') + sub->GetName()));
    ASSERT_TRUE(frame->Router().Execute(ProjectContentCommands::kDeleteProgramUnit));
    QWidget* before = ActiveDocument();
    DoubleClickLine(row);
    EXPECT_EQ(ActiveDocument(), before);
    EXPECT_EQ(Units().GetCount(), 1);
}

// The build reads a copy of the project: its places lead to the networks the copy was taken of, wherever the
// user's edits have moved them since, and to nothing once they are gone.
TEST_F(OutputJumpsTest, ANetworkLineFollowsItsNetworkThroughEditsMadeDuringTheBuild) {
    CLogicProg* main = Units().GetAt(0);
    SetRungs(*main, {"LD(X0) OUT(Y0)", "LD(X1) OUT(Y1)", "LD(X2) MC(N0,M10)", "LD(X3) OUT(Y3)", "LD(X4) OUT(Y4)"});
    SaveAs(Work(QStringLiteral("plant.szp")));
    auto* view = qobject_cast<CLogicProgView*>(ActiveDocument());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetUnit(), main);
    CNetwork* erroneous = main->GetNetworkAt(2);
    // Selects the network whole, then the Delete key.
    const auto deleteNetwork = [&](CNetwork& network) {
        view->PaintNow();
        CRect rect;
        network.GetAbsoluteDisplayRect(rect);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->ToViewport(CPoint(rect.left + 10, rect.top + 40)));
        ASSERT_EQ(network.GetActiveChild(), &network.GetControl());
        QTest::keyClick(view, Qt::Key_Delete);
    };

    ASSERT_TRUE(frame->Router().Execute(BuildCommands::kCompile));
    deleteNetwork(*main->GetNetworkAt(0));
    ASSERT_TRUE(ProcessEventsUntil([&] { return !Document().IsBuildRunning(); }));
    DeliverQueuedOutputLines();
    ASSERT_EQ(main->GetNetworkCount(), 4);
    const int row = Row(QStringLiteral(">>Network 3:") + Text(kMcWithoutMcr));
    ASSERT_GT(row, 0);
    DoubleClickLine(row);
    EXPECT_EQ(main->GetActiveChild(), erroneous);
    EXPECT_EQ(erroneous->GetDiagram().GetActiveChild(), RungBuilder::ElementOf(erroneous->GetDiagram(), "N0"));

    deleteNetwork(*erroneous);
    ASSERT_EQ(main->GetNetworkCount(), 3);
    CVisualEntity* selected = main->GetActiveChild();
    DoubleClick(Find(Kind::ProgramUnit, Units().GetAt(1)->GetAddressLabel() + u':' + Units().GetAt(1)->GetName()));
    ASSERT_NE(ActiveDocument(), view);
    DoubleClickLine(row);
    EXPECT_EQ(ActiveDocument(), view);
    EXPECT_EQ(main->GetActiveChild(), selected);
    EXPECT_EQ(main->GetNetworkAt(2)->GetSelectState(), CVisualEntity::NotSelected);
}

TEST_F(OutputJumpsTest, ACompilerLineOpensTheSourceAtItsLineWithTheFocus) {
    CCodeProg* userC = Code().GetUserCode().CodeProgs().FindByName(QStringLiteral("USER.C"));
    ASSERT_NE(userC, nullptr);
    userC->Source().SetBytes("int a;\nint b;\nint c;\nint d;\n");
    CUserInst* ramp = AddUserInst(QStringLiteral("Ramp"), false);
    for (const char* line : {"-----启动工程编译-----", "user.c:3: error: 'x' undeclared", "ramp.c:2: warning: w",
                             "USER.C:4: error: upper case names nothing"})
        AddOutputLine(QString::fromUtf8(line));

    const struct {
        int row;
        const CObject* opened; // null: the window in front stays
        int caretLine;
    } cases[] = {{1, userC, 2}, {2, ramp, 1}, {3, nullptr, 1}, {0, nullptr, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        QWidget* before = ActiveDocument();
        DoubleClickLine(c.row);
        auto* view = qobject_cast<CCodeView*>(ActiveDocument());
        if (c.opened == nullptr) {
            EXPECT_EQ(ActiveDocument(), before);
        } else {
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view, frame->CodeEditors().FindEditor(c.opened));
            EXPECT_TRUE(ProcessEventsUntil([&] { return view->GetEditCtrl().hasFocus(); }));
        }
        EXPECT_EQ(CaretLineInFront(), c.caretLine);
    }
}

TEST_F(OutputJumpsTest, TheOutputDraggedIntoAWindowOfItsOwnKeepsItsLinesAndItsJumps) {
    CCodeProg* userC = Code().GetUserCode().CodeProgs().FindByName(QStringLiteral("USER.C"));
    ASSERT_NE(userC, nullptr);
    userC->Source().SetBytes("int a;\nint b;\nint c;\n");
    AddOutputLine(QStringLiteral("-----启动工程编译-----"));
    CBCGPTabWnd& tabs = frame->OutputBar()->GetTabWindow();
    frame->OutputBar()->raise();
    ASSERT_TRUE(ProcessEventsUntil([&] { return tabs.isVisible(); }));
    QWidget* floating = TabDrag::DragOff(tabs, 0);
    ASSERT_NE(floating, nullptr);
    ASSERT_EQ(List().window(), floating);
    AddOutputLine(QStringLiteral("user.c:3: error: 'x' undeclared"));
    ASSERT_EQ(List().count(), 2);

    DoubleClickLine(1);
    auto* view = qobject_cast<CCodeView*>(ActiveDocument());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view, frame->CodeEditors().FindEditor(userC));
    EXPECT_EQ(CaretLineInFront(), 2);

    ASSERT_TRUE(floating->close());
    EXPECT_EQ(List().window(), frame.get());
    EXPECT_EQ(List().count(), 2);
    EXPECT_EQ(tabs.count(), 1);
}

} // namespace
