/*
 * Tests the in-place editors that BeginTextEdit opens over a text box. The operand combo lists
 * symbols, widens itself to show the operand, and records one undo step per changed commit,
 * sometimes after a symbol-definition dialog. A plain edit handles network titles and comments.
 * The fixture makes a new unit whose first network holds LD X0 OUT Y0, adds a user symbol table
 * with Pump at M7 and Speed at D3, and clears the modified flag. Each test opens an editor, drives
 * it by keyboard, and waits for it to be deleted before checking the text and undo history.
 */
#include "ladder/CLadderNode.h"
#include "ladder/CLogicProg.h"
#include "ladder/dialogs/BeginTextEdit.h"
#include "ladder/dialogs/CComboEdit.h"
#include "ladder/dialogs/CInPlaceCombo.h"
#include "ladder/dialogs/CInPlaceEdit.h"
#include "project/CLadderNodeType.h"
#include "project/CSymbolNode.h"
#include "project/CSymbolTable.h"
#include "tests/ladder/RungBuilder.h"
#include "tests/ladder/dialogs/EntryProject.h"
#include "tests/ladder/dialogs/WaitDeleted.h"
#include "tests/support/PelmiraDialogTest.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLineEdit>

namespace {

constexpr int kAddressEdit = 1314;

class InPlaceEditorTest : public PelmiraDialogTest {
protected:
    // The view must be the active window before any editor opens, because typed keys go to the
    // focused widget.
    InPlaceEditorTest() {
        m_view.resize(600, 400);
        m_view.show();
        m_view.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_view));
        m_unit.InitNew();
        RungBuilder::Fill(Network().GetDiagram(), QStringLiteral("LD(X0) OUT(Y0)"));
        CSymbolTable* user = m_project.Document().GetSymbolTables().AddUserSymbolTable();
        // Of these two symbols, the operand combo test expects Pump alone in the contact's list.
        user->GetNodes().GetAt(0)->SetAddr(QStringLiteral("M7"));
        user->GetNodes().GetAt(0)->SetSymbol(QStringLiteral("Pump"));
        user->GetNodes().GetAt(1)->SetAddr(QStringLiteral("D3"));
        user->GetNodes().GetAt(1)->SetSymbol(QStringLiteral("Speed"));
        // Cleared so that the title test's IsModified check reflects the edit alone.
        m_project.Document().SetModified(false);
        m_contact = RungBuilder::ElementOf(Network().GetDiagram(), QStringLiteral("X0"));
    }

    CNetwork& Network() { return *m_unit.GetNetworkAt(0); }
    // Sets the operand's parameter type from node type 1 on each call, before an editor opens over
    // it.
    CTextBox& ContactOperand() {
        CTextBox& box = *m_contact->GetOperands().GetAt(0);
        box.SetParaType(m_project.Catalogs().LadderNodeTypeTable.FindLadderNodeType(1)->ShareParam(0));
        return box;
    }
    // The combo over the operand, with the keyboard in the view's window (a dialog before may have had it).
    CInPlaceCombo* EditOperand(CTextBox& box, int boxWidth = 40) {
        m_view.activateWindow();
        // Activation arrives through the event loop, so events are processed until the view really
        // is the active window.
        EXPECT_TRUE(ProcessEventsUntil([this] { return QApplication::activeWindow() == &m_view; }));
        // The cast yields null unless BeginTextEdit opened a combo for this box.
        return dynamic_cast<CInPlaceCombo*>(BeginTextEdit(m_resources, box, &m_view, QRect(10, 10, boxWidth, 16)));
    }
    QStringList UndoNames() const {
        QStringList names;
        const_cast<CLogicProg&>(m_unit).GetCommandManager().GetUndoNames(names);
        return names;
    }
    // Types over the operand and presses Enter, the keys going where the keyboard sends them: to the focus widget.
    static void Retype(const QString& text) {
        // Ctrl+A selects the current text, so the typed text replaces it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    EntryProject m_project;
    QWidget m_view;
    CLogicProg m_unit;
    CLadderNode* m_contact = nullptr;
};

TEST_F(InPlaceEditorTest, OperandComboListsTheSymbolsOfItsWidthAndShowsTheRanges) {
    CInPlaceCombo* combo = EditOperand(ContactOperand());
    ASSERT_NE(combo, nullptr);
    // The combo is expected to list Pump alone, keep the operand X0 as its current text, and sit
    // at the rect's origin, 10 pixels wider than the 40-pixel box.
    EXPECT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Pump"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("X0"));
    EXPECT_TRUE(combo->Edit()->hasFocus());
    EXPECT_EQ(combo->pos(), QPoint(10, 10));
    EXPECT_EQ(combo->width(), 50);
    combo->Commit();
}

// Whether the edit shows its whole text: it scrolls a text it cannot, so the caret at the end then stands nearer to
// the caret at the start than the text is wide.
bool ShowsWholeText(QLineEdit& edit) {
    // Reads the caret's x position only after the edit has painted, since painting is when it
    // scrolls to the cursor.
    const auto caretAt = [&edit](int position) {
        edit.setCursorPosition(position);
        edit.grab(); // the edit scrolls while it paints
        return edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    };
    const int start = caretAt(0);
    const int end = caretAt(int(edit.text().size()));
    // Without scrolling, the caret moves by exactly the text's advance. A scrolled text moves it
    // less.
    return end - start == qRound(QFontMetricsF(edit.font()).horizontalAdvance(edit.text()));
}

// The editor is the box's width + 10. Where the drop-down arrow would cut the operand off, it grows by the least
// that shows the operand whole: one pixel less and the edit scrolls.
TEST_F(InPlaceEditorTest, OperandEditorShowsTheWholeOperand) {
    const struct {
        const char* text;
        int boxWidth;
        bool widened;
    } cases[] = {{"X0", 40, false}, {"M1000", 40, true}, {"START", 48, true}, {"M1000", 120, false}};
    for (const auto& operand : cases) {
        CTextBox& box = ContactOperand();
        box.SetText(QString::fromLatin1(operand.text));
        CInPlaceCombo* combo = EditOperand(box, operand.boxWidth);
        ASSERT_NE(combo, nullptr) << operand.text;
        if (operand.widened)
            EXPECT_GT(combo->width(), operand.boxWidth + 10) << operand.text;
        else
            EXPECT_EQ(combo->width(), operand.boxWidth + 10) << operand.text;
        EXPECT_TRUE(ShowsWholeText(*combo->Edit())) << operand.text;
        if (operand.widened) {
            // Shrinking the combo by one pixel must make the edit scroll, which shows the widening
            // was the least that was needed.
            combo->resize(combo->width() - 1, combo->height());
            EXPECT_FALSE(ShowsWholeText(*combo->Edit())) << operand.text << " at one pixel less";
        }
        combo->Commit();
        // Each combo is waited out, so the next case opens a fresh one.
        EXPECT_TRUE(WaitDeleted(combo)) << operand.text;
    }
}

TEST_F(InPlaceEditorTest, CommittedOperandsRecordOneStepWhenTheyChange) {
    const struct {
        const char* typed;
        const char* stored;
        int steps;
    } cases[] = {
        {"X0", "X0", 0},
        {"X1", "X1", 1},
        {"Pump", "Pump", 1},
    };
    // Retyping the unchanged X0 records nothing. A new address or a known symbol name records one
    // step each, and none of them shows a prompt.
    for (const auto& c : cases) {
        CTextBox& box = ContactOperand();
        const int before = int(m_unit.GetCommandManager().GetUndoCount());
        CInPlaceCombo* combo = EditOperand(box);
        ASSERT_NE(combo, nullptr);
        // The QPointer becomes null once the combo deletes itself after the commit.
        const QPointer<QWidget> widget = combo;
        Retype(QString::fromLatin1(c.typed));
        EXPECT_TRUE(WaitDeleted(widget));
        EXPECT_EQ(box.GetText(), QString::fromLatin1(c.stored));
        EXPECT_EQ(m_unit.GetCommandManager().GetUndoCount() - before, c.steps) << c.typed;
        EXPECT_TRUE(m_prompts.Shown().isEmpty());
    }
    EXPECT_EQ(UndoNames(), (QStringList{QStringLiteral("修改元件参数"), QStringLiteral("修改元件参数")}));
}

TEST_F(InPlaceEditorTest, AnUnknownNameAsksForASymbolDefinition) {
    const struct {
        bool accept;
        const char* name;
        const char* address;
        const char* text;
    } cases[] = {{true, "Valve", "m20", "M20"}, {false, "Gate", "m21", "X0"}};
    // An unknown name opens the symbol dialog, where the handler types a lower-case address and
    // then accepts or cancels. If accepted, the box takes the address in upper case. If cancelled,
    // it keeps X0.
    for (const auto& c : cases) {
        CTextBox& box = ContactOperand();
        box.SetText(QStringLiteral("X0"));
        CInPlaceCombo* combo = EditOperand(box);
        ASSERT_NE(combo, nullptr);
        const QPointer<QWidget> widget = combo;
        // The handler is set before typing, because Enter is what opens the dialog.
        m_prompts.DriveDialog([&](QDialog& dialog) {
            EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("c1316"))->text(), QString::fromLatin1(c.name));
            QTest::keyClicks(Control<QLineEdit>(dialog, kAddressEdit), QString::fromLatin1(c.address));
            Click(dialog, c.accept ? IDOK : IDCANCEL);
        });
        Retype(QString::fromLatin1(c.name));
        EXPECT_TRUE(WaitDeleted(widget));
        EXPECT_EQ(box.GetText(), QString::fromLatin1(c.text));
    }
    // The cancelled definition keeps its step, as does the accepted one.
    EXPECT_EQ(m_unit.GetCommandManager().GetUndoCount(), 2);
    // Only the accepted name reaches the symbol tables.
    EXPECT_NE(m_project.Document().GetSymbolTables().FindSymbolByName(QStringLiteral("Valve")), nullptr);
    EXPECT_EQ(m_project.Document().GetSymbolTables().FindSymbolByName(QStringLiteral("Gate")), nullptr);
}

TEST_F(InPlaceEditorTest, UndoWhileAnOperandIsEditedCommitsFirst) {
    CTextBox& box = ContactOperand();
    CInPlaceCombo* combo = EditOperand(box);
    ASSERT_NE(combo, nullptr);
    const QPointer<QWidget> widget = combo;
    // The typed X5 is not yet committed when Undo is called.
    combo->Edit()->selectAll();
    QTest::keyClicks(combo->Edit(), QStringLiteral("X5"));
    // Undo first commits the pending X5 and then undoes that very step.
    ASSERT_TRUE(m_unit.Undo());
    EXPECT_TRUE(WaitDeleted(widget));
    // The commit's step was the one undone: the rung is back at X0, and redo has the edit.
    EXPECT_EQ(m_unit.GetCommandManager().GetUndoCount(), 0);
    EXPECT_EQ(m_unit.GetCommandManager().GetRedoCount(), 1);
    EXPECT_NE(RungBuilder::ElementOf(Network().GetDiagram(), QStringLiteral("X0")), nullptr);
}

TEST_F(InPlaceEditorTest, TitleClickRecordsItsStepAndEnterEndsIt) {
    CTextBox& title = Network().GetTitle();
    // Opening the title editor records its undo step at once, before any key is pressed.
    auto* editor = dynamic_cast<CInPlaceEdit*>(BeginTextEdit(m_resources, title, &m_view, QRect(5, 5, 100, 16)));
    ASSERT_NE(editor, nullptr);
    const QPointer<QWidget> widget = editor;
    EXPECT_EQ(UndoNames(), QStringList{QStringLiteral("修改网络标题")});
    // Enter closes the title editor without adding a step, and the document ends up marked as
    // modified.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(WaitDeleted(widget));
    EXPECT_EQ(m_unit.GetCommandManager().GetUndoCount(), 1);
    EXPECT_TRUE(m_project.Document().IsModified());
}

TEST_F(InPlaceEditorTest, CommentGrowsByALinePerEnterAndStopsAt1024Characters) {
    CTextBox& comment = Network().GetComment();
    comment.SetText(QStringLiteral("abc"));
    auto* editor = dynamic_cast<CInPlaceEdit*>(BeginTextEdit(m_resources, comment, &m_view, QRect(5, 30, 200, 20)));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(UndoNames(), QStringList{QStringLiteral("修改网络注释")});
    // Each key is written into the comment text at once. Enter adds a CR LF line break and makes
    // the editor taller.
    QTest::keyClicks(editor, QStringLiteral("d"));
    const int oneLine = editor->height();
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("e"));
    EXPECT_EQ(comment.GetText(), QStringLiteral("abcd\r\ne"));
    EXPECT_GT(editor->height(), oneLine);

    editor->selectAll();
    // Filling to one character below the maximum leaves room for y only. z is dropped, so the text
    // ends in xy at exactly kMaxLength.
    QTest::keyClicks(editor, QString(CInPlaceEdit::kMaxLength - 1, QLatin1Char('x')));
    QTest::keyClicks(editor, QStringLiteral("yz"));
    EXPECT_EQ(comment.GetText().size(), CInPlaceEdit::kMaxLength);
    EXPECT_TRUE(comment.GetText().endsWith(QStringLiteral("xy")));
    editor->Close();
}

} // namespace
