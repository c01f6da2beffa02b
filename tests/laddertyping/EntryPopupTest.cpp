// Elements typed in the ladder view: the entry popup opened by a key or a double click, its placement as one
// undo step and its refusals.
#include "tests/laddertyping/TypingFixture.h"

#include "ladder/CLadderDiagram.h"
#include "ladder/CLadderNode.h"
#include "ladder/dialogs/CLadderNodeDlg.h"
#include "platform/widgets/CXInfoTip.h"
#include "tests/ladder/RungBuilder.h"
#include "tests/ladder/dialogs/WaitDeleted.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

// Typing-fixture tests of the ladder view's entry popup, with helpers to open it on a slot and
// confirm typed text.
class EntryPopupTest : public TypingFixture {
protected:
    // Selects the slot with a click and types the key; the popup that opens.
    CLadderNodeDlg* TypeOnSlot(CLadderNode& slot, int key) {
        // A click makes the slot the active node, which the typed key then acts on.
        Click(slot);
        EXPECT_EQ(ActiveNode(), &slot);
        UserInput::Key(key);
        // Null when the key opened no popup.
        return view->EntryPopup();
    }
    // The text and Enter typed where the keyboard types.
    static void Enter(const QString& text) { UserInput::Type(text + u'\n'); }
};

// The popup opens holding the typed letter l, so "d x0" completes to "ld x0"; case does not
// matter, only the first element of "D X0 AND X2" is placed, and "di m5" places LDI.
TEST_F(EntryPopupTest, ALetterOnASlotOpensThePopupThatPlacesOneElementAsOneStep) {
    const struct {
        const char* typed;
        const char* rung;
        const char* placed;
    } cases[] = {
        {"d x0", "LD(X1) LD(X0) OUT(Y0)", "X0"},
        {"D X0 AND X2", "LD(X1) LD(X0) OUT(Y0)", "X0"},
        {"di m5", "LD(X1) LDI(M5) OUT(Y0)", "M5"},
    };
    for (const auto& c : cases) {
        CLadderNode* slot = JunctionAfter(QStringLiteral("X1"));
        ASSERT_NE(slot, nullptr);
        CLadderNodeDlg* popup = TypeOnSlot(*slot, Qt::Key_L);
        ASSERT_NE(popup, nullptr);
        const QPointer<QWidget> widget = popup->Widget();
        // The popup is a child of the view's viewport, placed at the slot's lower-left corner.
        EXPECT_EQ(widget->parentWidget(), view->viewport());
        CRect slotRect;
        slot->GetAbsoluteDisplayRect(slotRect);
        EXPECT_EQ(widget->pos(), ToViewport(CPoint(slotRect.left, slotRect.bottom)));
        EXPECT_EQ(popup->Edit()->text(), QStringLiteral("l"));
        EXPECT_TRUE(popup->Edit()->hasFocus());
        Enter(QString::fromLatin1(c.typed));
        // Enter closes the popup with a deferred deletion, which WaitDeleted forces to run.
        EXPECT_TRUE(WaitDeleted(widget));
        EXPECT_EQ(Rung(), QString::fromLatin1(c.rung)) << c.typed;
        // The whole placement is one undo step, named insert node.
        EXPECT_EQ(UndoNames(), QStringList{QStringLiteral("插入节点")});
        // The next entry goes behind the new element.
        EXPECT_EQ(ActiveNode(), JunctionAfter(QString::fromLatin1(c.placed)));
        EXPECT_EQ(ActiveNode()->GetSelectState(), CVisualEntity::Selected);
        EXPECT_TRUE(prompts.Shown().isEmpty());
        // Undo restores the rung so each case starts from the same diagram.
        ASSERT_TRUE(Execute(CLogicProgView::kUndo));
        EXPECT_EQ(Rung(), QStringLiteral("LD(X1) OUT(Y0)"));
    }
}

// Return on an empty slot opens an empty popup; a blank entry, an unknown instruction name and a
// character the parser rejects each leave the popup open with its tip, and Escape then closes it
// changing nothing.
TEST_F(EntryPopupTest, TextThatMakesNoElementKeepsThePopupOpenWithItsTip) {
    const struct {
        int key;
        const char* typed;
        QString tip;
    } cases[] = {
        {Qt::Key_Return, "", QStringLiteral("请输入指令名称及参数！")},
        {Qt::Key_Q, "QQ", QStringLiteral("指令名称错误！")},
        {Qt::Key_L, "D X0#", QStringLiteral("Line:1 unknown character '#'!")},
    };
    const QByteArray before = Stream();
    for (const auto& c : cases) {
        CLadderNodeDlg* popup = TypeOnSlot(*JunctionBefore(QStringLiteral("X1")), c.key);
        ASSERT_NE(popup, nullptr);
        const QPointer<QWidget> widget = popup->Widget();
        Enter(QString::fromLatin1(c.typed));
        EXPECT_EQ(popup->Tip().GetText(), c.tip) << c.typed;
        EXPECT_TRUE(widget->isVisible());
        UserInput::Key(Qt::Key_Escape);
        EXPECT_TRUE(WaitDeleted(widget));
        EXPECT_EQ(Stream(), before);
        EXPECT_TRUE(UndoNames().isEmpty());
    }
}

// Tab goes round the popup's edit, menu button and OK, as in a dialog; the popup stays open with what was typed.
TEST_F(EntryPopupTest, TabGoesRoundThePopupsOwnControls) {
    CLadderNodeDlg* popup = TypeOnSlot(*JunctionAfter(QStringLiteral("X1")), Qt::Key_L);
    ASSERT_NE(popup, nullptr);
    const QPointer<QWidget> widget = popup->Widget();
    UserInput::Type(QStringLiteral("D X0"));
    QStringList reached;
    for (int press = 0; press < 3; ++press) {
        UserInput::Key(Qt::Key_Tab);
        // Lets the focus change finish before the focus widget is read.
        QCoreApplication::processEvents();
        ASSERT_FALSE(widget.isNull()) << "the popup closed at press " << press + 1;
        reached << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(reached, (QStringList{QStringLiteral("c1264"), QStringLiteral("c1"), QStringLiteral("c1252")}));
    // The opening key's l is still there, ahead of the typed "D X0".
    EXPECT_EQ(popup->Edit()->text(), QStringLiteral("lD X0"));
    Enter(QString());
    EXPECT_TRUE(WaitDeleted(widget));
    EXPECT_EQ(Rung(), QStringLiteral("LD(X1) LD(X0) OUT(Y0)"));
}

// Double click and Enter both open the element's own instruction text; typing over it replaces the
// contact as one undo step named edit node and leaves the element active.
TEST_F(EntryPopupTest, AnElementOpensWithItsTextAndIsReplacedAsOneStep) {
    const struct {
        const char* how;
        bool doubleClick;
    } openers[] = {{"double click", true}, {"Enter", false}};
    for (const auto& opener : openers) {
        CLadderNode* contact = Element(QStringLiteral("X1"));
        ASSERT_NE(contact, nullptr);
        if (opener.doubleClick) {
            DoubleClick(*contact);
        } else {
            Click(*contact);
            UserInput::Key(Qt::Key_Return);
        }
        CLadderNodeDlg* popup = view->EntryPopup();
        ASSERT_NE(popup, nullptr) << opener.how;
        const QPointer<QWidget> widget = popup->Widget();
        EXPECT_EQ(popup->Edit()->text(), QStringLiteral("LD   X1"));
        UserInput::TypeOver(QStringLiteral("LDI X1\n"));
        EXPECT_TRUE(WaitDeleted(widget));
        EXPECT_EQ(Rung(), QStringLiteral("LDI(X1) OUT(Y0)"));
        EXPECT_EQ(UndoNames(), QStringList{QStringLiteral("编辑节点")});
        EXPECT_EQ(ActiveNode(), Element(QStringLiteral("X1")));
        ASSERT_TRUE(Execute(CLogicProgView::kUndo));
        EXPECT_EQ(Rung(), QStringLiteral("LD(X1) OUT(Y0)"));
    }
}

// Typed over the coil, OUT on a timer or counter becomes TMR or CNT with its preset, TMR stays
// TMR, and OUT on a plain relay stays OUT.
TEST_F(EntryPopupTest, AnOutOnATimerOrCounterTypedOverTheCoilMakesTheirCoil) {
    const struct {
        const char* typed;
        const char* rung;
    } cases[] = {
        {"OUT T0 K10", "LD(X1) TMR(T0,K10)"},
        {"out c3 k5", "LD(X1) CNT(C3,K5)"},
        {"TMR T1 K20", "LD(X1) TMR(T1,K20)"},
        {"OUT M2", "LD(X1) OUT(M2)"},
    };
    for (const auto& c : cases) {
        // Each case reloads the rung, since the previous one replaced Y0.
        Load(QStringLiteral("LD(X1) OUT(Y0)"));
        Click(*Element(QStringLiteral("Y0")));
        UserInput::Key(Qt::Key_Return);
        CLadderNodeDlg* popup = view->EntryPopup();
        ASSERT_NE(popup, nullptr) << c.typed;
        const QPointer<QWidget> widget = popup->Widget();
        UserInput::TypeOver(QString::fromLatin1(c.typed) + u'\n');
        EXPECT_TRUE(WaitDeleted(widget)) << c.typed << ": " << popup->Tip().GetText().toStdString();
        EXPECT_EQ(Rung(), QString::fromLatin1(c.rung)) << c.typed;
        EXPECT_EQ(UndoNames(), QStringList{QStringLiteral("编辑节点")});
    }
}

// The popup accepts text on the slot after the coil, but placing it is refused by one message box
// as the popup closes; the diagram and the undo list stay as they were.
TEST_F(EntryPopupTest, AContactTypedBehindACoilIsRefusedWhenThePopupCloses) {
    const QByteArray before = Stream();
    CLadderNodeDlg* popup = TypeOnSlot(*JunctionAfter(QStringLiteral("Y0")), Qt::Key_L);
    ASSERT_NE(popup, nullptr);
    const QPointer<QWidget> widget = popup->Widget();
    // Queued before Enter, since the refusal's message box is answered from this queue.
    prompts.AnswerMessageBox(IDOK);
    Enter(QStringLiteral("D X5"));
    EXPECT_TRUE(WaitDeleted(widget));
    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_EQ(prompts.Shown().back().text, QStringLiteral("Coil型或者Box型节点后，不能再插入新节点！"));
    EXPECT_EQ(Stream(), before);
    EXPECT_TRUE(UndoNames().isEmpty());
}

// A view command run while the popup is open closes the popup and still takes effect, here adding
// a second network.
TEST_F(EntryPopupTest, AViewCommandClosesAnOpenPopupFirst) {
    CLadderNodeDlg* popup = TypeOnSlot(*JunctionBefore(QStringLiteral("X1")), Qt::Key_L);
    ASSERT_NE(popup, nullptr);
    const QPointer<QWidget> widget = popup->Widget();
    ASSERT_TRUE(Execute(CLogicProgView::kAddNetwork));
    EXPECT_TRUE(WaitDeleted(widget));
    EXPECT_EQ(unit.GetNetworkCount(), 2);
}

// Double-clicking a user instruction hands its id, 2001, to the opener set on CLogicProgView and
// opens no entry popup.
TEST_F(EntryPopupTest, ADoubleClickOnAUserInstructionOpensItsSourceThroughTheFrame) {
    std::vector<int> opened;
    CLogicProgView::SetUserInstSourceOpener([&opened](int id) { opened.push_back(id); });
    Load(QStringLiteral("LD(X1) #2001(D0) OUT(Y0)"));
    CLadderNode* user = Element(QStringLiteral("D0"));
    ASSERT_NE(user, nullptr);
    DoubleClick(*user);
    // The opener is set on the class, not on this view, so it is cleared right away and later
    // tests never reach this test's local vector.
    CLogicProgView::SetUserInstSourceOpener({});
    EXPECT_EQ(opened, std::vector<int>{2001});
    EXPECT_EQ(view->EntryPopup(), nullptr);
}

} // namespace
