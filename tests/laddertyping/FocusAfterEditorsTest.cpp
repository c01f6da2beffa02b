// The keyboard focus after the popups and in-place editors of the ladder view: closed by their own keys or
// buttons they leave it on the view, so the next keys type on there; a click elsewhere leaves it where it went.
// Keys go only where the keyboard types.
#include "tests/laddertyping/TypingFixture.h"

#include "config/model/CProgEditorOption.h"
#include "config/model/CSoftwareConfigCollection.h"
#include "ladder/CLadderDiagram.h"
#include "ladder/CLadderNode.h"
#include "ladder/NodeTypeIds.h"
#include "ladder/dialogs/CLadderNodeDlg.h"
#include "project/CSymbolTable.h"
#include "tests/ladder/BranchTreeText.h"
#include "tests/ladder/dialogs/WaitDeleted.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/support/UserInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <functional>

namespace {

const QString kTypedRung = QStringLiteral("LD X0\nOUT Y0\n");

class FocusAfterEditorsTest : public TypingFixture {
protected:
    // A user table for the symbol definition.
    void SetUp() override {
        TypingFixture::SetUp();
        project.Document().GetSymbolTables().AddUserSymbolTable();
    }
    // The junction of network `index`'s empty rung.
    CLadderNode* EmptySlot(int index) {
        for (CLadderNode* node : unit.GetNetworkAt(index)->GetDiagram().GetNodes())
            if (node->GetNodeTypeId() == NodeTypeId::Junction)
                return node;
        return nullptr;
    }
    QString RungOf(int index) {
        CLadderDiagram& diagram = unit.GetNetworkAt(index)->GetDiagram();
        diagram.RebuildBranchTree();
        return BranchTreeText(diagram.GetRoot());
    }
    // Two empty networks, the first one's rung clicked.
    void StartOnEmptyRungs() {
        Load(QString());
        unit.AddNetwork();
        unit.SetNeedsLayout(true);
        Click(*EmptySlot(0));
    }
    bool ViewHasTheKeyboard() const { return UserInput::KeyTarget() == view.get(); }
};

// Each way of closing the entry popup, then the README's keys typed where the keyboard types.
TEST_F(FocusAfterEditorsTest, TheEntryPopupClosedByItsKeysOrButtonsLeavesTheKeyboardOnTheView) {
    const struct {
        const char* closing;
        std::function<void(CLadderNodeDlg&)> close;
        const char* rung;
    } cases[] = {
        {"Enter that places", [](CLadderNodeDlg&) { UserInput::Type(QStringLiteral("D X1\n")); },
         "LD(X1) LD(X0) OUT(Y0)"},
        {"Enter refused with the tip, then corrected",
         [](CLadderNodeDlg& popup) {
             UserInput::Type(QStringLiteral("D X1#\n"));
             EXPECT_FALSE(popup.Tip().GetText().isEmpty());
             UserInput::Key(Qt::Key_Backspace);
             UserInput::Key(Qt::Key_Return);
         },
         "LD(X1) LD(X0) OUT(Y0)"},
        {"Escape", [](CLadderNodeDlg&) { UserInput::Key(Qt::Key_Escape); }, "LD(X0) OUT(Y0)"},
        {"the OK button",
         [](CLadderNodeDlg& popup) {
             UserInput::Type(QStringLiteral("D X1"));
             auto* ok = popup.Widget()->findChild<QAbstractButton*>(QStringLiteral("c1"));
             ASSERT_NE(ok, nullptr);
             UserInput::Click(UserInput::ScreenPoint(*ok));
         },
         "LD(X1) LD(X0) OUT(Y0)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closing);
        StartOnEmptyRungs();
        ASSERT_TRUE(UserInput::Key(Qt::Key_L));
        CLadderNodeDlg* popup = view->EntryPopup();
        ASSERT_NE(popup, nullptr);
        const QPointer<QWidget> widget = popup->Widget();
        c.close(*popup);
        EXPECT_TRUE(WaitDeleted(widget));
        EXPECT_TRUE(ViewHasTheKeyboard());
        UserInput::Type(kTypedRung);
        EXPECT_EQ(RungOf(0), QString::fromLatin1(c.rung));
    }
}

TEST_F(FocusAfterEditorsTest, AfterTheMessageOfARefusedPlacementTheNextKeyReachesTheView) {
    CLadderNode* behindTheCoil = JunctionAfter(QStringLiteral("Y0"));
    ASSERT_NE(behindTheCoil, nullptr);
    Click(*behindTheCoil);
    prompts.AnswerMessageBox(IDOK);
    UserInput::Type(QStringLiteral("LD X5\n"));
    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_TRUE(ViewHasTheKeyboard());
    UserInput::Key(Qt::Key_L);
    EXPECT_NE(view->EntryPopup(), nullptr) << "the key did not reach the view";
}

// A click that closes the popup puts the focus where it clicked: on the view at another network, or on the tree.
TEST_F(FocusAfterEditorsTest, AClickElsewhereLeavesTheFocusWhereTheClickPutIt) {
    StartOnEmptyRungs();
    ASSERT_TRUE(UserInput::Key(Qt::Key_L));
    ASSERT_NE(view->EntryPopup(), nullptr);
    QPointer<QWidget> popup = view->EntryPopup()->Widget();
    Click(*EmptySlot(1));
    EXPECT_TRUE(WaitDeleted(popup));
    EXPECT_TRUE(ViewHasTheKeyboard());
    UserInput::Type(kTypedRung);
    EXPECT_EQ(RungOf(0), QString());
    EXPECT_EQ(RungOf(1), QStringLiteral("LD(X0) OUT(Y0)"));

    Click(*EmptySlot(0));
    ASSERT_TRUE(UserInput::Key(Qt::Key_L));
    ASSERT_NE(view->EntryPopup(), nullptr);
    popup = view->EntryPopup()->Widget();
    UserInput::Click(UserInput::ScreenPoint(*tree->viewport(), tree->visualItemRect(tree->topLevelItem(0)).center()));
    EXPECT_TRUE(WaitDeleted(popup));
    EXPECT_EQ(UserInput::KeyTarget(), tree);
}

// The operand editor, the title and comment editors and the symbol definition, closed by Enter and by Escape:
// the next key goes to the view.
TEST_F(FocusAfterEditorsTest, EveryEditorClosedByEnterOrEscapeLeavesTheKeyboardOnTheView) {
    project.Document().GetSoftwareConfig().EditorOption().displayFlags =
        CProgEditorOption::ShowNetworkTitles | CProgEditorOption::ShowNetworkComments;
    const auto operand = [this] { Click(*Element(QStringLiteral("X1"))->GetOperands().GetAt(0)); };
    const auto title = [this] { Click(unit.GetNetworkAt(0)->GetTitle()); };
    const auto comment = [this] { Click(unit.GetNetworkAt(0)->GetComment()); };
    // A new name typed over the operand asks for its definition; the dialog is closed by the key.
    const auto defineOn = [this](int key, const QString& name) {
        return [this, key, name] {
            Click(*Element(QStringLiteral("X1"))->GetOperands().GetAt(0));
            prompts.DriveDialog([key](QDialog& definition) {
                auto* address = definition.findChild<QLineEdit*>(QStringLiteral("c1314"));
                ASSERT_NE(address, nullptr);
                UserInput::Click(UserInput::ScreenPoint(*address));
                UserInput::Type(QStringLiteral("M20"));
                UserInput::Key(key);
            });
            UserInput::TypeOver(name);
        };
    };
    const struct {
        const char* editor;
        std::function<void()> open;
        int key;
    } cases[] = {
        {"operand, Enter", operand, Qt::Key_Return},
        {"operand, Escape", operand, Qt::Key_Escape},
        {"network title, Enter", title, Qt::Key_Return},
        {"network title, Escape", title, Qt::Key_Escape},
        {"network comment, Escape", comment, Qt::Key_Escape},
        {"symbol definition, Enter", defineOn(Qt::Key_Return, QStringLiteral("MOTOR")), Qt::Key_Return},
        {"symbol definition, Escape", defineOn(Qt::Key_Escape, QStringLiteral("PUMP")), Qt::Key_Return},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.editor);
        Load(QStringLiteral("LD(X1) OUT(Y0)"));
        c.open();
        QWidget* editor = UserInput::KeyTarget();
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor, view.get()) << "no editor has the keyboard";
        UserInput::Key(c.key);
        EXPECT_TRUE(ProcessEventsUntil([&] { return prompts.Unanswered() == 0 && ViewHasTheKeyboard(); }))
            << "the keyboard is on "
            << (UserInput::KeyTarget() ? UserInput::KeyTarget()->metaObject()->className() : "nothing");
    }
}

} // namespace
