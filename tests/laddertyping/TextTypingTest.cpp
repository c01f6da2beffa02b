// Operands and titles typed in the ladder view: a click opens the in-place editor over the text, a commit
// is one undo step, and view commands end an open editor first.
#include "tests/laddertyping/TypingFixture.h"

#include "config/model/CProgEditorOption.h"
#include "config/model/CSoftwareConfigCollection.h"
#include "ladder/CLadderNode.h"
#include "ladder/CNetwork.h"
#include "ladder/dialogs/CComboEdit.h"
#include "ladder/dialogs/CInPlaceCombo.h"
#include "ladder/dialogs/CInPlaceEdit.h"
#include "project/CSymbolNode.h"
#include "project/CSymbolTable.h"
#include "tests/ladder/dialogs/WaitDeleted.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/support/UserInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <ostream>

namespace {

class TextTypingTest : public TypingFixture {
protected:
    // Names the first two rows of the new user table: M7 as Pump and D3 as Speed. It relies on the
    // new table already holding at least two rows, since GetAt(1) is dereferenced directly. The
    // combo test expects Pump, and not Speed, in the lists of X1 and Y0.
    void SetUp() override {
        TypingFixture::SetUp();
        CSymbolTable* user = project.Document().GetSymbolTables().AddUserSymbolTable();
        user->GetNodes().GetAt(0)->SetAddr(QStringLiteral("M7"));
        user->GetNodes().GetAt(0)->SetSymbol(QStringLiteral("Pump"));
        user->GetNodes().GetAt(1)->SetAddr(QStringLiteral("D3"));
        user->GetNodes().GetAt(1)->SetSymbol(QStringLiteral("Speed"));
    }
    // The text must match an element's first operand: Element returns null otherwise, and this
    // dereferences it.
    CTextBox& Operand(const QString& text) { return *Element(text)->GetOperands().GetAt(0); }
    // Clicks the operand of the element and types over its text in its combo without committing; the keys go
    // where the keyboard sends them, to the focus widget.
    CInPlaceCombo* EditOperand(const QString& text, const QString& typed) {
        Click(Operand(text));
        CInPlaceCombo* combo = OpenCombo();
        // Without a combo nothing is typed, so stray keys never reach the view. Callers assert on
        // the null instead.
        if (combo)
            UserInput::TypeOver(typed);
        return combo;
    }
};

// Each case closes its combo with Return on the unchanged text. The final check shows that opening
// and closing an operand editor records no undo step.
TEST_F(TextTypingTest, AClickOnAnOperandOpensItsComboWithTheSymbolsOfItsWidth) {
    const struct {
        const char* operand;
        QStringList symbols;
    } cases[] = {
        {"X1", {QStringLiteral("Pump")}},
        {"Y0", {QStringLiteral("Pump")}},
    };
    for (const auto& c : cases) {
        CTextBox& box = Operand(QString::fromLatin1(c.operand));
        Click(box);
        CInPlaceCombo* combo = OpenCombo();
        ASSERT_NE(combo, nullptr) << c.operand;
        CRect rect;
        box.GetAbsoluteDisplayRect(rect);
        // The combo sits at the box's top-left in viewport coordinates and is 10 pixels wider than
        // the box. For example, a box 40 wide gets a combo 50 wide.
        EXPECT_EQ(combo->pos(), ToViewport(rect.TopLeft()));
        EXPECT_EQ(combo->width(), rect.Width() + 10);
        EXPECT_EQ(combo->currentText(), QString::fromLatin1(c.operand));
        // The line edit, not the combo, holds the focus, so typed keys land in the text.
        EXPECT_TRUE(combo->Edit()->hasFocus());
        QStringList listed;
        for (int i = 0; i < combo->count(); ++i)
            listed << combo->itemText(i);
        EXPECT_EQ(listed, c.symbols);
        // The clicked operand stays selected while its editor is open.
        EXPECT_EQ(box.GetSelectState(), CVisualEntity::Selected);
        const QPointer<QWidget> widget = combo;
        UserInput::Key(Qt::Key_Return);
        EXPECT_TRUE(WaitDeleted(widget));
    }
    EXPECT_TRUE(UndoNames().isEmpty());
}

// The cases run in order on the same element. Typing the unchanged X1 adds no step, X7 adds the
// first, and the symbol Pump the second. Pump is then found by that text, because the operand
// shows the symbol typed.
TEST_F(TextTypingTest, AChangedOperandCommitsAsOneStep) {
    const struct {
        const char* typed;
        const char* stored;
        int steps;
    } cases[] = {
        {"X1", "X1", 0},
        {"X7", "X7", 1},
        {"Pump", "Pump", 2},
    };
    // Tracks the operand's current text, since each case's combo is opened by looking the element
    // up under what the previous case stored.
    QString current = QStringLiteral("X1");
    for (const auto& c : cases) {
        CInPlaceCombo* combo = EditOperand(current, QString::fromLatin1(c.typed));
        ASSERT_NE(combo, nullptr);
        const QPointer<QWidget> widget = combo;
        UserInput::Key(Qt::Key_Return);
        EXPECT_TRUE(WaitDeleted(widget));
        current = QString::fromLatin1(c.stored);
        ASSERT_NE(Element(current), nullptr) << c.typed;
        EXPECT_EQ(unit.GetCommandManager().GetUndoCount(), c.steps) << c.typed;
        // Enter ends with the combo: the view does not take it for an element entry.
        EXPECT_EQ(view->EntryPopup(), nullptr) << c.typed;
    }
    // The first listed step carries the element-parameter change's name from the resources.
    EXPECT_EQ(UndoNames().value(0), QStringLiteral("修改元件参数"));
}

// The view repaints while the symbol definition is open, so the network was laid out with the old text: the
// defined symbol gets the room a new layout would give it, not the old text's ("MOTO").
TEST_F(TextTypingTest, ANewlyDefinedSymbolIsLaidOutAtItsFullWidth) {
    // The reference stays on the same element while its text changes, so it is read again after
    // the commit.
    CTextBox& operand = Operand(QStringLiteral("X1"));
    CInPlaceCombo* combo = EditOperand(QStringLiteral("X1"), QStringLiteral("MOTOR"));
    ASSERT_NE(combo, nullptr);
    const QPointer<QWidget> widget = combo;
    // Typing MOTOR, a name not in the table, brings up the definition dialog on Return. Painting
    // inside the handler lays the network out while the old text still stands. The handler then
    // types M20 into the address field and presses the dialog's button.
    prompts.DriveDialog([this](QDialog& definition) {
        view->PaintNow();
        UserInput::Click(UserInput::ScreenPoint(*definition.findChild<QLineEdit*>(QStringLiteral("c1314"))));
        UserInput::Type(QStringLiteral("M20"));
        UserInput::Click(UserInput::ScreenPoint(*definition.findChild<QAbstractButton*>(QStringLiteral("c1"))));
    });
    UserInput::Key(Qt::Key_Return);
    EXPECT_TRUE(WaitDeleted(widget));
    view->PaintNow();
    // Laid out, the operand shows its symbol.
    EXPECT_EQ(operand.GetText(), QStringLiteral("MOTOR"));
    CRect shown;
    operand.GetAbsoluteDisplayRect(shown);

    // A forced relayout gives the width a fresh layout would give. The width is compared first for
    // a clearer failure message, then the whole rectangle.
    unit.SetNeedsLayout(true);
    view->PaintNow();
    CRect laidOutAgain;
    operand.GetAbsoluteDisplayRect(laidOutAgain);
    EXPECT_EQ(shown.Width(), laidOutAgain.Width());
    EXPECT_EQ(shown, laidOutAgain);
}

TEST_F(TextTypingTest, ViewCommandsEndAnOpenOperandEditorUnlessItIsSentToIt) {
    const struct {
        unsigned command;
        bool editorStays;
        const char* operand;
        int networks;
    } cases[] = {
        // Undo takes back the commit it makes first.
        {CLogicProgView::kUndo, false, "X2", 1},
        {CLogicProgView::kAddNetwork, false, "X5", 2},
        // Delete goes to the editor, which clears its selected text.
        {CLogicProgView::kDelete, true, "X2", 1},
    };
    for (const auto& c : cases) {
        Load(QStringLiteral("LD(X1) OUT(Y0)"));
        CInPlaceCombo* combo = EditOperand(QStringLiteral("X1"), QStringLiteral("X2"));
        ASSERT_NE(combo, nullptr);
        // Commits X1 to X2, leaving one undo step, before the second editor opens on X2.
        UserInput::Key(Qt::Key_Return);
        combo = EditOperand(QStringLiteral("X2"), QStringLiteral("X5"));
        ASSERT_NE(combo, nullptr);
        const QPointer<QWidget> widget = combo;
        // Selects all so that Delete has selected text to clear in the editor.
        combo->Edit()->selectAll();
        // Undo first commits the open X5 and then takes it back, leaving X2. Add Network commits
        // X5 and leaves two networks. Delete stays in the editor.
        ASSERT_TRUE(Execute(c.command)) << c.command;
        if (c.editorStays) {
            EXPECT_EQ(OpenCombo(), combo);
            EXPECT_EQ(combo->Edit()->text(), QString());
            // Ends the emptied editor; the operand is still expected to read X2 afterwards.
            combo->Commit(false);
        }
        EXPECT_TRUE(WaitDeleted(widget));
        EXPECT_NE(Element(QString::fromLatin1(c.operand)), nullptr) << c.command;
        EXPECT_EQ(unit.GetNetworkCount(), c.networks);
    }
}

TEST_F(TextTypingTest, ATitleClickRecordsOneStepAndOpensItsEditor) {
    project.Document().GetSoftwareConfig().EditorOption().displayFlags = CProgEditorOption::ShowNetworkTitles;
    // The display flags changed, so the unit must be laid out again before titles have a place to
    // click.
    unit.SetNeedsLayout(true);
    CTextBox& title = unit.GetNetworkAt(0)->GetTitle();
    Click(title);
    auto* editor = view->viewport()->findChild<CInPlaceEdit*>();
    ASSERT_NE(editor, nullptr);
    CRect rect;
    title.GetAbsoluteDisplayRect(rect);
    EXPECT_EQ(editor->pos(), ToViewport(rect.TopLeft()));
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("N1"));
    // The title step is recorded by the click itself, before anything is typed.
    EXPECT_EQ(UndoNames(), QStringList{QStringLiteral("修改网络标题")});
    const QPointer<QWidget> widget = editor;
    // The caret starts after N1, so typing a gives N1a. The commit by Return adds no second step,
    // as the size check below shows.
    UserInput::Type(QStringLiteral("a\n"));
    EXPECT_TRUE(WaitDeleted(widget));
    EXPECT_EQ(unit.GetNetworkAt(0)->GetTitle().GetText(), QStringLiteral("N1a"));
    EXPECT_EQ(UndoNames().size(), 1);
}

// What Escape must leave as it was: the box's text, the project's modified flag, the undo and redo lists as the undo
// and redo buttons list and enable them.
struct EditState {
    QString text;
    bool modified;
    QStringList undo;
    QStringList redo;
    bool undoEnabled;
    bool redoEnabled;
    // The defaulted equality lets EXPECT_EQ compare whole states, and PrintTo below shows both
    // sides when they differ.
    bool operator==(const EditState&) const = default;
};

// Found by googletest in this namespace when an EditState appears in a failed expectation.
void PrintTo(const EditState& state, std::ostream* out) {
    *out << state.text.toStdString() << (state.modified ? " modified" : " unmodified") << " undo "
         << state.undo.join(u'|').toStdString() << (state.undoEnabled ? " enabled" : " disabled") << ", redo "
         << state.redo.join(u'|').toStdString() << (state.redoEnabled ? " enabled" : " disabled");
}

// Escape ends each editor as if it had never opened, whatever was typed: the ladder shows what it showed.
TEST_F(TextTypingTest, EscapeLeavesTheProjectAsBeforeTheEditorOpened) {
    // Both flags are set so that the title and comment boxes exist and can be clicked.
    project.Document().GetSoftwareConfig().EditorOption().displayFlags =
        CProgEditorOption::ShowNetworkTitles | CProgEditorOption::ShowNetworkComments;
    enum Editor { OperandEditor, TitleEditor, CommentEditor };
    const struct {
        const char* name;
        Editor editor;
        const char* typed;
        bool modifiedBefore;
    } cases[] = {
        {"operand", OperandEditor, "", false},
        {"operand, typed", OperandEditor, "Z9", false},
        {"network title", TitleEditor, "", false},
        {"network title, typed", TitleEditor, "Z9", false},
        {"network comment", CommentEditor, "", false},
        {"network comment, typed over three lines", CommentEditor, "pump\nwhile the tank\nis low", false},
        {"network title, typed, the project modified before", TitleEditor, "Z9", true},
    };
    // Reads the enabled state of undo and redo through the view's update handler, as the buttons
    // would.
    const auto stateOf = [this](const CTextBox& box) {
        EditState state{box.GetText(), project.Document().IsModified(), {}, {}, false, false};
        view->GetUndoNames(state.undo);
        view->GetRedoNames(state.redo);
        CCmdUI undo(CLogicProgView::kUndo);
        view->OnCmdMsg(CLogicProgView::kUndo, CmdMsg::Update, &undo);
        CCmdUI redo(CLogicProgView::kRedo);
        view->OnCmdMsg(CLogicProgView::kRedo, CmdMsg::Update, &redo);
        state.undoEnabled = undo.IsEnabled();
        state.redoEnabled = redo.IsEnabled();
        return state;
    };
    // Paints first so the layout is current, then renders the viewport into an image for a
    // pixel-by-pixel comparison.
    const auto shown = [this] {
        view->PaintNow();
        QImage image(view->viewport()->size(), QImage::Format_RGB32);
        view->RenderTo(image);
        return image;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(QStringLiteral("LD(X1) OUT(Y0)"));
        // A step to undo and one to redo.
        ASSERT_NE(EditOperand(QStringLiteral("X1"), QStringLiteral("X3")), nullptr);
        UserInput::Key(Qt::Key_Return);
        ASSERT_NE(EditOperand(QStringLiteral("X3"), QStringLiteral("X4")), nullptr);
        UserInput::Key(Qt::Key_Return);
        ASSERT_TRUE(Execute(CLogicProgView::kUndo));
        // Set after the edits, so each case starts from its chosen modified flag whatever the
        // commits did to it.
        project.Document().SetModified(c.modifiedBefore);
        CNetwork& network = *unit.GetNetworkAt(0);
        CTextBox& box = c.editor == OperandEditor ? Operand(QStringLiteral("X3"))
                        : c.editor == TitleEditor ? network.GetTitle()
                                                  : network.GetComment();
        const EditState before = stateOf(box);

        Click(box);
        // After the click, the keyboard target is the editor just opened. The guarded pointer lets
        // the test wait for its deletion.
        const QPointer<QWidget> editor = UserInput::KeyTarget();
        ASSERT_NE(editor.data(), view.get()) << "no editor has the keyboard";
        // Captured with the editor open and nothing typed yet; after Escape the render must equal
        // it.
        const QImage opened = shown();
        // An empty case types nothing and checks opening and Escape alone. In the comment case,
        // Return inside the text must not end the editor, or Escape would find the text already
        // committed.
        UserInput::Type(QString::fromUtf8(c.typed));
        ASSERT_TRUE(UserInput::Key(Qt::Key_Escape));
        EXPECT_TRUE(WaitDeleted(editor));

        EXPECT_EQ(stateOf(box), before);
        EXPECT_TRUE(shown() == opened);
    }
}

TEST_F(TextTypingTest, TheOperandsContextMenuCutsCopiesPastesAndDeletes) {
    CInPlaceCombo* combo = EditOperand(QStringLiteral("X1"), QStringLiteral("X15"));
    ASSERT_NE(combo, nullptr);
    std::unique_ptr<QMenu> menu = combo->Edit()->BuildContextMenu();
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    for (QAction* action : menu->actions())
        captions << action->text();
    // The captions carry their accelerators and, except Delete, their shortcuts. They stand at
    // indices 0 to 3 as Cut, Copy, Paste and Delete.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("剪切&T\tCtrl+X"), QStringLiteral("复制&C\tCtrl+C"),
                                     QStringLiteral("粘贴&P\tCtrl+V"), QStringLiteral("删除&D")}));
    // Selects 15 in X15, so Delete leaves X with the caret at its end. The typed 3 then gives X3.
    combo->Edit()->setSelection(1, 2);
    menu->actions().at(3)->trigger();
    EXPECT_EQ(combo->Edit()->text(), QStringLiteral("X"));
    UserInput::Type(QStringLiteral("3"));
    // Cuts all of X3 to the clipboard, leaving the edit empty, so Paste brings X3 back.
    combo->Edit()->setSelection(0, 2);
    menu->actions().at(0)->trigger();
    EXPECT_EQ(combo->Edit()->text(), QString());
    menu->actions().at(2)->trigger();
    EXPECT_EQ(combo->Edit()->text(), QStringLiteral("X3"));
    combo->Commit(false);
}

} // namespace
