/*
 * Tests the entry popup that turns typed instruction text into a ladder element for a target node.
 * The popup opens at a point in the view with an initial text. On Enter it parses the text and
 * hands the new element to a placement callback. When no element results, it shows a tip and stays
 * open. It closes when focus leaves and offers a menu of instruction categories. The fixture's
 * callback records each element's type, operand texts and target in m_placed and returns a refusal
 * text, which the popup shows in a message box as it closes.
 */
#include "ladder/CLadderDiagram.h"
#include "ladder/CLadderNode.h"
#include "ladder/NodeTypeIds.h"
#include "ladder/dialogs/CLadderNodeDlg.h"
#include "ladder/dialogs/CLadderNodeMenu.h"
#include "project/CInstType.h"
#include "project/CLadderNodeType.h"
#include "tests/ladder/dialogs/EntryProject.h"
#include "tests/ladder/dialogs/WaitDeleted.h"
#include "tests/support/PelmiraDialogTest.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// What the popup handed to its placement.
struct Placed {
    int nodeType = 0;
    QStringList operands;
    const CLadderNode* target = nullptr;
};

class LadderNodeDlgTest : public PelmiraDialogTest {
protected:
    LadderNodeDlgTest() {
        m_view.resize(600, 400);
        m_view.show();
        m_view.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_view));
        // The junction slot gets the diagram as its parent, like a node standing in a rung.
        m_slot->SetParent(&m_diagram);
    }

    CLadderNodeDlg* Open(CLadderNode& target, const QString& initialText, QString refusal = QString()) {
        return CLadderNodeDlg::Open(
            m_resources, target, &m_view, QPoint(20, 30), initialText,
            [this, refusal](std::unique_ptr<CLadderNode> element, CLadderNode& at) {
                Placed placed{element->GetNodeTypeId(), {}, &at};
                for (const CTextBox* box : element->GetOperands())
                    placed.operands << box->GetText();
                m_placed.push_back(placed);
                return refusal;
            });
    }
    // Types into the popup's edit and presses Enter.
    static void Enter(CLadderNodeDlg& popup, const QString& text) {
        QTest::keyClicks(popup.Edit(), text);
        QTest::keyClick(popup.Edit(), Qt::Key_Return);
    }

    EntryProject m_project;
    QWidget m_view;
    CLadderDiagram m_diagram;
    std::unique_ptr<CLadderNode> m_slot = std::make_unique<CLadderNode>(NodeTypeId::Junction);
    std::vector<Placed> m_placed;
};

TEST_F(LadderNodeDlgTest, TypedTextBecomesOneElementForTheSlot) {
    const struct {
        const char* initial;
        const char* typed;
        int nodeType;
        const char* operand;
    } cases[] = {
        {"l", "d x0", 1, "X0"},
        {"", "LD X0 AND X1", 1, "X0"},
        {"", "  ldi m5", 2, "M5"},
    };
    // Typing continues after the initial text, so "l" followed by "d x0" reads as LD X0. Case does
    // not matter, only the first instruction of a list is placed, and leading spaces are skipped.
    for (const auto& c : cases) {
        m_placed.clear();
        CLadderNodeDlg* popup = Open(*m_slot, QString::fromLatin1(c.initial));
        ASSERT_NE(popup, nullptr);
        const QPointer<QWidget> widget = popup->Widget();
        EXPECT_EQ(widget->parentWidget(), &m_view);
        EXPECT_EQ(widget->pos(), QPoint(20, 30));
        EXPECT_EQ(popup->Edit()->text(), QString::fromLatin1(c.initial));
        Enter(*popup, QString::fromLatin1(c.typed));
        ASSERT_EQ(m_placed.size(), 1u) << c.typed;
        EXPECT_EQ(m_placed[0].nodeType, c.nodeType);
        EXPECT_EQ(m_placed[0].operands, QStringList{QString::fromLatin1(c.operand)});
        EXPECT_EQ(m_placed[0].target, m_slot.get());
        // After a placement the popup deletes itself without showing any message.
        EXPECT_TRUE(WaitDeleted(widget));
        EXPECT_TRUE(m_prompts.Shown().isEmpty());
    }
}

TEST_F(LadderNodeDlgTest, TextThatMakesNoElementShowsItsTipAndStaysOpen) {
    const struct {
        QString initial;
        const char* typed;
        QString tip;
    } cases[] = {
        {QStringLiteral("\r"), "", QStringLiteral("请输入指令名称及参数！")},
        {QString(), "   ", QStringLiteral("请输入指令名称及参数！")},
        {QString(), "QQQ", QStringLiteral("指令名称错误！")},
        {QString(), "LD X0#", QStringLiteral("Line:1 unknown character '#'!")},
    };
    // A bare carriage return or spaces alone ask for an instruction, while an unknown name and a
    // stray character each get their own tip. In every case nothing is placed and the popup stays
    // visible until it is closed.
    for (const auto& c : cases) {
        CLadderNodeDlg* popup = Open(*m_slot, c.initial);
        ASSERT_NE(popup, nullptr);
        const QPointer<QWidget> widget = popup->Widget();
        Enter(*popup, QString::fromLatin1(c.typed));
        EXPECT_EQ(popup->Tip().GetText(), c.tip) << c.typed;
        EXPECT_TRUE(widget->isVisible());
        EXPECT_TRUE(m_placed.empty());
        popup->Close();
        EXPECT_TRUE(WaitDeleted(widget));
    }
}

TEST_F(LadderNodeDlgTest, AnElementOpensWithItsOwnTextAndIsHandedOver) {
    // The contact of type 1 is initialised so that it has an operand box before X0 is set.
    CLadderNode contact(1);
    contact.Init();
    contact.SetParent(&m_diagram);
    contact.GetOperands().GetAt(0)->SetText(QStringLiteral("X0"));
    CLadderNodeDlg* popup = Open(contact, QString());
    ASSERT_NE(popup, nullptr);
    // An existing element opens with its own instruction text: the name is padded to five
    // characters ("LD" plus three spaces), followed by X0, with the cursor at position 7, the end.
    EXPECT_EQ(popup->Edit()->text(), QStringLiteral("LD   X0"));
    EXPECT_EQ(popup->Edit()->cursorPosition(), 7);
    popup->Edit()->clear();
    Enter(*popup, QStringLiteral("LDI X0"));
    ASSERT_EQ(m_placed.size(), 1u);
    EXPECT_EQ(m_placed[0].nodeType, 2);
    // The replacement targets the element the popup was opened on.
    EXPECT_EQ(m_placed[0].target, &contact);
}

TEST_F(LadderNodeDlgTest, PlacementRefusalShowsWhenThePopupCloses) {
    CLadderNodeDlg* popup = Open(*m_slot, QString(), QStringLiteral("线圈后不能再加入节点"));
    ASSERT_NE(popup, nullptr);
    const QPointer<QWidget> widget = popup->Widget();
    // The message box is answered in advance, because it appears while the popup closes.
    m_prompts.AnswerMessageBox(IDOK);
    Enter(*popup, QStringLiteral("LD X1"));
    EXPECT_TRUE(WaitDeleted(widget));
    ASSERT_EQ(m_prompts.Shown().size(), 1);
    EXPECT_EQ(m_prompts.Shown().back().text, QStringLiteral("线圈后不能再加入节点"));
}

TEST_F(LadderNodeDlgTest, FocusLeavingThePopupClosesIt) {
    // A second focusable widget in the view, used to take focus away from the popup.
    auto* other = new QLineEdit(&m_view);
    other->show();
    CLadderNodeDlg* popup = Open(*m_slot, QStringLiteral("l"));
    ASSERT_NE(popup, nullptr);
    const QPointer<QWidget> widget = popup->Widget();
    popup->Edit()->setFocus();
    // Moving focus out of the popup closes it without placing anything.
    other->setFocus();
    EXPECT_TRUE(WaitDeleted(widget));
    EXPECT_TRUE(m_placed.empty());
}

TEST_F(LadderNodeDlgTest, CategoryMenuListsTheInstructionsAndPutsTheChosenName) {
    // An instruction type marked Pulse and a ladder node type share ID 2001 in the user category,
    // so the last category lists them as one entry.
    auto pulse = std::make_shared<CInstType>();
    pulse->ID = 2001;
    pulse->Name = QStringLiteral("FILT");
    pulse->Pulse = true;
    m_project.Catalogs().InstTypeTable.Add(pulse);
    auto userType = std::make_shared<CLadderNodeType>();
    userType->ID = 2001;
    userType->Name = QStringLiteral("FILT");
    userType->Discription = QStringLiteral("滤波");
    userType->Category = QStringLiteral("UserInstNode");
    m_project.Catalogs().LadderNodeTypeTable.Add(userType);

    CLadderNodeDlg* popup = Open(*m_slot, QString());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->MenuButton()->menu(), popup->Menu());
    const QList<QAction*> categories = popup->Menu()->actions();
    // There is one submenu per category, in a fixed order of captions.
    ASSERT_EQ(categories.size(), CLadderNodeMenu::kCategories);
    const QStringList captions = {
        QStringLiteral("基本指令"),     QStringLiteral("步进指令"),     QStringLiteral("程序流程指令"),
        QStringLiteral("定时器指令"),   QStringLiteral("计数器指令"),   QStringLiteral("比较指令"),
        QStringLiteral("数学运算指令"), QStringLiteral("传送及比较指令"), QStringLiteral("移位指令"),
        QStringLiteral("数据处理指令"), QStringLiteral("浮点数处理指令"), QStringLiteral("高速处理指令"),
        QStringLiteral("外部设备指令"), QStringLiteral("用户自定义指令")};
    for (int i = 0; i < CLadderNodeMenu::kCategories; ++i)
        EXPECT_EQ(categories[i]->text(), captions[i]);
    const QList<QAction*> basic = categories[0]->menu()->actions();
    // The basic category holds 13 instructions, led by LD, and each entry reads name, colon,
    // description. The pulse type's entry has text added after its description.
    ASSERT_EQ(basic.size(), 13);
    EXPECT_EQ(basic[0]->text(), QStringLiteral("LD:常开触点"));
    const QList<QAction*> user = categories[13]->menu()->actions();
    ASSERT_EQ(user.size(), 1);
    EXPECT_EQ(user[0]->text(), QStringLiteral("FILT:滤波脉冲型"));

    // Choosing an instruction replaces whatever was typed with its name and a space, leaving the
    // cursor at the end.
    popup->Edit()->setText(QStringLiteral("xyz"));
    basic[1]->trigger();
    EXPECT_EQ(popup->Edit()->text(), QStringLiteral("LDI "));
    EXPECT_EQ(popup->Edit()->cursorPosition(), 4);
}

} // namespace
