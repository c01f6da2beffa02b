// Keys pressed in a ladder window of the frame, where the accelerator tables see every key first: the operand
// editor keeps Enter and Ctrl+A, Escape ends the title editor, Ctrl+W closes nothing, and the find dialog takes
// typing at once.
#include "ladder/CLadderNode.h"
#include "ladder/CLogicProg.h"
#include "ladder/CNetwork.h"
#include "ladder/dialogs/CComboEdit.h"
#include "ladder/dialogs/CDlgFindReplaceGo.h"
#include "ladder/dialogs/CInPlaceCombo.h"
#include "ladder/dialogs/CInPlaceEdit.h"
#include "ladder/widgets/CLogicProgView.h"
#include "shell/CMDITabGroups.h"
#include "tests/ladder/dialogs/WaitDeleted.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/shell/ProjectTreeFixture.h"
#include "tests/support/EventLoop.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

// A new project whose main program's first network holds "LD(X1) OUT(Y0)", shown in the active ladder window
// of the active frame.
class LadderWindowKeysTest : public ProjectTreeFixtureOf<CMainFrame> {
protected:
    // Each test starts from a laid-out rung in a focused view of the active frame, because the
    // test keys go to the application's focus widget and the clicks need network geometry.
    void SetUp() override {
        ProjectTreeFixtureOf::SetUp();
        NewProject();
        unit = Units().GetHead();
        RungBuilder::Fill(unit->GetNetworkAt(0)->GetDiagram(), QStringLiteral("LD(X1) OUT(Y0)"));
        unit->SetNeedsLayout(true);
        frame->activateWindow();
        // Key clicks reach the focus widget only once the frame is the active window, so the setup
        // waits for that before focusing the view.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        view = qobject_cast<CLogicProgView*>(frame->MDIGetActive()->widget());
        ASSERT_NE(view, nullptr);
        view->setFocus();
        // Painting lays out the network, which gives the operand and title boxes the display
        // rectangles that ClickOn aims at.
        view->PaintNow();
    }

    CTextBox& Operand(const QString& text) {
        // Finds the element by its text in the first network and returns its first operand box.
        return *RungBuilder::ElementOf(unit->GetNetworkAt(0)->GetDiagram(), text)->GetOperands().GetAt(0);
    }
    void ClickOn(const CTextBox& box) {
        CRect rect;
        box.GetAbsoluteDisplayRect(rect);
        // The box's absolute rectangle is in ladder coordinates; its centre is mapped to viewport
        // pixels before the click.
        const QPoint centre = view->ToViewport(CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    }
    // Clicks the operand; the combo that opens over it.
    CInPlaceCombo* EditOperand(const QString& text) {
        ClickOn(Operand(text));
        // Returns the first visible combo among the viewport's children, or null when the click
        // opened none.
        for (CInPlaceCombo* combo : view->viewport()->findChildren<CInPlaceCombo*>())
            if (combo->isVisible())
                return combo;
        return nullptr;
    }
    // Keys go where the keyboard sends them: to the focus widget.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    static void Type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }

    CLogicProg* unit = nullptr;
    CLogicProgView* view = nullptr;
};

TEST_F(LadderWindowKeysTest, CtrlAAndEnterInTheOperandEditorStayInIt) {
    CInPlaceCombo* combo = EditOperand(QStringLiteral("X1"));
    ASSERT_NE(combo, nullptr);
    // A guarded pointer turns null once the combo is deleted, which is how WaitDeleted sees the
    // edit end.
    const QPointer<QWidget> widget = combo;

    // Ctrl+A must select the combo's text rather than reach the view's accelerator, which would
    // select networks instead.
    Press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(combo->Edit()->selectedText(), QStringLiteral("X1"));
    EXPECT_TRUE(unit->GetSelectedNetworks().isEmpty());
    Type(QStringLiteral("X5"));
    // Return commits the typed name, which closes the combo and leaves exactly one undoable
    // command.
    Press(Qt::Key_Return);

    EXPECT_TRUE(WaitDeleted(widget));
    EXPECT_NE(RungBuilder::ElementOf(unit->GetNetworkAt(0)->GetDiagram(), QStringLiteral("X5")), nullptr);
    EXPECT_EQ(view->EntryPopup(), nullptr);
    EXPECT_EQ(unit->GetCommandManager().GetUndoCount(), 1);
}

TEST_F(LadderWindowKeysTest, AnUnknownNameCommittedWithEnterAsksForItsSymbol) {
    CTextBox& operand = Operand(QStringLiteral("X1"));
    CInPlaceCombo* combo = EditOperand(QStringLiteral("X1"));
    ASSERT_NE(combo, nullptr);
    const QPointer<QWidget> widget = combo;
    QString asked;
    // The handler reads the name the definition dialog asks about, types the address M20 into it
    // and clicks the dialog's button, so committing "Valve" defines that symbol.
    prompts.DriveDialog([&asked](QDialog& definition) {
        asked = definition.findChild<QLineEdit*>(QStringLiteral("c1316"))->text();
        QTest::keyClicks(definition.findChild<QLineEdit*>(QStringLiteral("c1314")), QStringLiteral("M20"));
        QTest::mouseClick(definition.findChild<QAbstractButton*>(QStringLiteral("c1")), Qt::LeftButton);
    });

    // Selecting all first makes the typed name replace X1 instead of being inserted into it.
    Press(Qt::Key_A, Qt::ControlModifier);
    Type(QStringLiteral("Valve"));
    Press(Qt::Key_Return);

    EXPECT_TRUE(WaitDeleted(widget));
    EXPECT_EQ(asked, QStringLiteral("Valve"));
    EXPECT_NE(Document().GetSymbolTables().FindSymbolByAddress(QStringLiteral("M20")), nullptr);
    // The operand names the defined address, shown by its symbol.
    view->PaintNow();
    // The operand reads "Valve" because it holds the newly defined address and the view shows it
    // by its symbol.
    EXPECT_EQ(operand.GetText(), QStringLiteral("Valve"));
    EXPECT_EQ(view->EntryPopup(), nullptr);
}

// Escape in the title editor of a saved project leaves it unmodified, unless Ctrl+S saved what was typed meanwhile.
TEST_F(LadderWindowKeysTest, EscapeAfterASaveOfTheTypedTitleLeavesTheProjectModified) {
    // Saving first makes the project start unmodified, which each pass asserts.
    SaveAs(Work(QStringLiteral("title.szp")));
    // The pass without a save leaves the project unmodified, so the second pass starts from the
    // same state.
    for (const bool saveWhileTyping : {false, true}) {
        SCOPED_TRACE(saveWhileTyping ? "saved while typing" : "not saved");
        ASSERT_FALSE(Document().IsModified());
        CTextBox& title = unit->GetNetworkAt(0)->GetTitle();
        const QString before = title.GetText();
        view->PaintNow();
        ClickOn(title);
        // The click opens the title editor and gives it the focus, so the focus widget is the
        // editor.
        const QPointer<QWidget> editor = QApplication::focusWidget();
        ASSERT_NE(dynamic_cast<CInPlaceEdit*>(editor.data()), nullptr);
        Type(QStringLiteral("Z9"));
        if (saveWhileTyping) {
            // Ctrl+S saves the title with the typed text while the editor keeps the focus; the
            // Escape below then brings back the old title, which differs from what was saved, so
            // the project stays modified.
            Press(Qt::Key_S, Qt::ControlModifier);
            ASSERT_FALSE(Document().IsModified());
            ASSERT_EQ(QApplication::focusWidget(), editor.data());
        }
        Press(Qt::Key_Escape);
        EXPECT_TRUE(WaitDeleted(editor));
        EXPECT_EQ(title.GetText(), before);
        EXPECT_EQ(Document().IsModified(), saveWhileTyping);
        // Cancelling the title records no command, whether or not a save happened.
        EXPECT_EQ(unit->GetCommandManager().GetUndoCount(), 0);
    }
}

TEST_F(LadderWindowKeysTest, CtrlWClosesNoWindow) {
    QMdiSubWindow* window = frame->MDIGetActive();
    Press(Qt::Key_W, Qt::ControlModifier);
    QApplication::processEvents();
    // The frame still holds only the one ladder window, and it is still the active one.
    EXPECT_EQ(frame->GetMDIArea()->Documents(), QList<QMdiSubWindow*>{window});
    EXPECT_EQ(frame->MDIGetActive(), window);
}

TEST_F(LadderWindowKeysTest, TheFindDialogOpensWithTheCaretInItsEntryBox) {
    const struct {
        Qt::Key key;
        int page;
        const char* entry;
    } cases[] = {{Qt::Key_F, CDlgFindReplaceGo::FindPage, "c1277"}, {Qt::Key_G, CDlgFindReplaceGo::GoToPage, "c1295"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // Each pass makes the frame active again, because the dialog of the pass before took the
        // activation.
        frame->activateWindow();
        ASSERT_TRUE(ProcessEventsUntil([&] { return QApplication::activeWindow() == frame.get(); }));
        view->setFocus();
        Press(c.key, Qt::ControlModifier);
        const QPointer<CDlgFindReplaceGo> dialog = frame->GetFindDialog();
        ASSERT_FALSE(dialog.isNull());
        // The keyboard follows once the window system has activated it.
        ASSERT_TRUE(ProcessEventsUntil([&] { return QApplication::activeWindow() == dialog.data(); }));
        EXPECT_EQ(dialog->Tabs()->currentIndex(), c.page);
        Type(QStringLiteral("12"));
        QWidget* entry = dialog->Tabs()->currentWidget()->findChild<QWidget*>(QString::fromLatin1(c.entry));
        ASSERT_NE(entry, nullptr);
        const auto* combo = qobject_cast<QComboBox*>(entry);
        // The entry is either a combo or a line edit, so the typed text is read from whichever it
        // is.
        EXPECT_EQ(combo ? combo->currentText() : qobject_cast<QLineEdit*>(entry)->text(), QStringLiteral("12"));
        dialog->reject();
        // Rejecting the dialog and waiting until it is deleted means the next case opens the
        // dialog anew.
        EXPECT_TRUE(WaitDeleted(dialog.data()));
    }
}

} // namespace
