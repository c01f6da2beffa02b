/*
 * Tests the undo and redo drop-downs of the frame's toolbar through UndoDropDownDriver. It checks
 * the names listed, the caption and selection while hovering, the steps undone or redone on
 * release, a code view's own history, and the cases where no popup opens. Most tests give the
 * frame a FakeHistory of five edits, a to e, set in SetUp before RefreshCommands so that the
 * buttons see it. FakeHistory records every UndoRedoSteps call, so a test can check how many steps
 * the popup asked for.
 */
#include "codegen/CodeProjectExtension.h"
#include "codegen/ui/CCodeView.h"
#include "codegen/ui/CCustomEditCtrl.h"
#include "shell/CResourceToolBar.h"
#include "shell/CToolbarCustomizeDlg.h"
#include "shell/CommandActions.h"
#include "shell/undo/CUndoBar.h"
#include "shell/undo/CUndoButton.h"
#include "shell/undo/CUndoListBox.h"
#include "shell/undo/CUndoMenu.h"
#include "tests/shell/frame/FrameCommandsFixture.h"
#include "tests/shell/frame/UndoDropDownDriver.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleOptionToolButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// An editor history of named steps; undoing moves the most recent steps to the redo side.
class FakeHistory : public UndoHistory {
public:
    QStringList GetUndoNames() const override { return undo; }
    QStringList GetRedoNames() const override { return redo; }
    void UndoRedoSteps(unsigned command, int steps) override {
        // Every call is recorded, even one that moves nothing.
        calls << qMakePair(command, steps);
        QStringList& from = command == kUndoCommand ? undo : redo;
        QStringList& to = command == kUndoCommand ? redo : undo;
        // Moves names one at a time from the front of one side to the front of the other, stopping
        // early if the side empties. For example, undoing 2 of {e,d,c,b,a} takes e and then d,
        // leaving redo as {d,e}.
        for (int i = 0; i < steps && !from.isEmpty(); ++i)
            to.prepend(from.takeFirst());
    }
    // A new edit: it goes first and the redo side is gone.
    void Edit(const QString& name) {
        // Since e is edited last in SetUp, the undo side then holds {e,d,c,b,a}.
        undo.prepend(name);
        redo.clear();
    }

    QStringList undo;
    QStringList redo;
    QList<QPair<unsigned, int>> calls;
};

class UndoDropDownTest : public FrameCommandsTest, protected UndoDropDownDriver {
protected:
    void SetUp() override {
        FrameCommandsTest::SetUp();
        for (const char* name : {"a", "b", "c", "d", "e"})
            history.Edit(QString::fromLatin1(name));
        // The frame gets the history before the commands are refreshed, because the buttons' state
        // is read on refresh.
        frame->history = &history;
        frame->RefreshCommands();
    }
    const CMainFrame& DrivenFrame() const override { return *frame; }

    FakeHistory history;
};

TEST_F(UndoDropDownTest, HoveringTheThirdNameChoosesThreeStepsAndTheReleaseUndoesThem) {
    QString caption;
    QList<int> selected;
    QStringList names;
    QSize size;
    ASSERT_TRUE(OpenDropDown(UndoHistory::kUndoCommand, [&](CUndoButton& button) {
        CUndoListBox& list = button.Menu().GetMenuBar().ListBox();
        names = button.Names();
        size = button.Menu().GetMenuBar().size();
        // Pressed on the first name, moved to the third and released there.
        SendMouse(list.viewport(), QEvent::MouseButtonPress, ItemCentre(list, 0));
        SendMouse(list.viewport(), QEvent::MouseMove, ItemCentre(list, 2));
        caption = button.Menu().GetMenuBar().Caption();
        selected = Selected(list);
        SendMouse(list.viewport(), QEvent::MouseButtonRelease, ItemCentre(list, 2));
    }));
    EXPECT_EQ(names, (QStringList{"e", "d", "c", "b", "a"}));
    EXPECT_EQ(size, QSize(160, 115));
    EXPECT_EQ(caption, QStringLiteral("撤销3 步"));
    EXPECT_EQ(selected, (QList<int>{0, 1, 2}));
    // A single call for 3 steps moves e, d and c to the redo side, leaving b and a.
    EXPECT_EQ(history.calls, (QList<QPair<unsigned, int>>{{UndoHistory::kUndoCommand, 3}}));
    EXPECT_EQ(history.undo, (QStringList{"b", "a"}));
}

TEST_F(UndoDropDownTest, RedoListsTheUndoneStepsAndNoneRightAfterAnEdit) {
    // Undoing two steps directly leaves redo as {d, e}, which the redo drop-down must list in that
    // order.
    history.UndoRedoSteps(UndoHistory::kUndoCommand, 2);
    QStringList names;
    QString caption;
    ASSERT_TRUE(OpenDropDown(UndoHistory::kRedoCommand, [&](CUndoButton& button) {
        names = button.Names();
        CUndoListBox& list = button.Menu().GetMenuBar().ListBox();
        SendMouse(list.viewport(), QEvent::MouseMove, ItemCentre(list, 1));
        caption = button.Menu().GetMenuBar().Caption();
    }));
    EXPECT_EQ(names, (QStringList{"d", "e"}));
    EXPECT_EQ(caption, QStringLiteral("重做2 步"));
    // A new edit clears the redo side, so the popup still opens but lists nothing.
    history.Edit(QStringLiteral("f"));
    ASSERT_TRUE(OpenDropDown(UndoHistory::kRedoCommand, [&](CUndoButton& button) { names = button.Names(); }));
    EXPECT_TRUE(names.isEmpty());
}

TEST_F(UndoDropDownTest, ACodeViewListsItsOwnStepsAndUndoesThem) {
    SavedProject();
    // With the frame's history cleared, the drop-down reads the open code view's own history.
    frame->history = nullptr;
    auto& code = static_cast<CodeProjectExtension&>(*Document().GetExtension()).GetUserCode();
    CCodeProg* userC = code.CodeProgs().FindByName(QStringLiteral("USER.C"));
    ASSERT_NE(userC, nullptr);
    auto* view = qobject_cast<CCodeView*>(frame->OpenCodeFile(userC));
    ASSERT_NE(view, nullptr);
    CCustomEditCtrl& edit = view->GetEditCtrl();
    const QString original = edit.text();
    // Typing and then a backspace give two steps, the latest listed first.
    QTest::keyClicks(&edit, QStringLiteral("abc"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    ASSERT_EQ(view->GetUndoNames(), (QStringList{"Backspace", "Typing"}));
    frame->RefreshCommands();

    QStringList names;
    ASSERT_TRUE(OpenDropDown(UndoHistory::kUndoCommand, [&](CUndoButton& button) {
        names = button.Names();
        CUndoListBox& list = button.Menu().GetMenuBar().ListBox();
        // Releasing on row 1 undoes both steps, which restores the text as opened and moves both
        // names to the redo side.
        SendMouse(list.viewport(), QEvent::MouseMove, ItemCentre(list, 1));
        SendMouse(list.viewport(), QEvent::MouseButtonRelease, ItemCentre(list, 1));
    }));
    EXPECT_EQ(names, (QStringList{"Backspace", "Typing"}));
    EXPECT_EQ(edit.text(), original);
    EXPECT_EQ(view->GetRedoNames(), (QStringList{"Typing", "Backspace"}));
}

TEST_F(UndoDropDownTest, NothingOpensWhileCustomisingOrWithoutAnEditor) {
    // Command 32770 must leave a customize dialog open; while it is open, pressing the arrow opens
    // nothing.
    ASSERT_TRUE(frame->Router().Execute(32770));
    ASSERT_NE(frame->CustomizeDialog(), nullptr);
    EXPECT_FALSE(OpenDropDown(UndoHistory::kUndoCommand, [](CUndoButton&) {}));
    frame->CustomizeDialog()->close();
    // With no history at all nothing opens either, and neither case reaches UndoRedoSteps.
    frame->history = nullptr;
    frame->RefreshCommands();
    EXPECT_FALSE(OpenDropDown(UndoHistory::kUndoCommand, [](CUndoButton&) {}));
    EXPECT_TRUE(history.calls.isEmpty());
}

TEST_F(UndoDropDownTest, TheDropDownsComeBackWithTheToolbarsButtons) {
    CResourceToolBar* toolbar = frame->ToolBar(128);
    // After the buttons are cut to redo alone, Reset must bring back both buttons, each with its
    // drop-down and in MenuButtonPopup mode.
    toolbar->SetButtons({UndoHistory::kRedoCommand});
    toolbar->Reset();
    for (const unsigned id : {UndoHistory::kUndoCommand, UndoHistory::kRedoCommand}) {
        ASSERT_NE(Button(id), nullptr) << id;
        EXPECT_NE(CUndoButton::Of(*Button(id)), nullptr) << id;
        EXPECT_EQ(Button(id)->popupMode(), QToolButton::MenuButtonPopup);
    }
}

} // namespace
