// The keyboard after the dialogs the ladder window's commands open in the main window: find, replace and go-to,
// and the program unit dialog of a new subroutine or interrupt program. Closed by Enter or Escape, they leave the
// keyboard on a ladder view. Keys go only where the keyboard types.
#include "ladder/dialogs/CDlgFindReplaceGo.h"
#include "ladder/widgets/CLogicProgView.h"
#include "shell/CMainFrame.h"
#include "shell/ProjectContentCommands.h"
#include "tests/e2e/E2eProgramFolder.h"
#include "tests/e2e/LadderSteps.h"
#include "tests/e2e/ProjectSteps.h"
#include "tests/e2e/RoadApp.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QDialog>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr int kAlias = 1045;

class FocusAfterFrameDialogsTest : public ::testing::Test {
protected:
    // A new project's main program in front, its first rung clicked.
    void SetUp() override {
        ASSERT_TRUE(app.Started());
        app.Frame().resize(1280, 900);
        ProjectSteps::NewProject(app, prompts, QStringLiteral("QX3-16MR"));
        view = LadderSteps::FrontView(app);
        ASSERT_NE(view, nullptr);
        LadderSteps::TypeRung(*view, 1, {});
        ASSERT_EQ(UserInput::KeyTarget(), view);
    }
    static bool LadderViewHasTheKeyboard() { return qobject_cast<CLogicProgView*>(UserInput::KeyTarget()); }

    E2eProgramFolder folder;
    ScriptedPrompts prompts;
    RoadApp app{folder};
    CLogicProgView* view = nullptr;
};

// Enter runs the page's search or jump and the dialog stays, as a modeless one does; Escape closes it.
TEST_F(FocusAfterFrameDialogsTest, TheFindReplaceAndGoToDialogClosedByEscapeLeavesTheKeyboardOnTheView) {
    const struct {
        const char* page;
        std::function<bool()> open;
        const char* typed;
    } cases[] = {
        {"find, from the menu", [this] { return app.ClickMenuCommand(CLogicProgView::kFind); }, ""},
        {"replace, from the menu", [this] { return app.ClickMenuCommand(CLogicProgView::kReplace); }, ""},
        {"go to by Ctrl+G, after a jump", [] { return UserInput::Key(Qt::Key_G, Qt::ControlModifier); }, "2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        ASSERT_TRUE(c.open());
        CDlgFindReplaceGo* find = nullptr;
        ASSERT_TRUE(ProcessEventsUntil([&] {
            find = app.Frame().GetFindDialog();
            return find != nullptr && find->isActiveWindow();
        })) << "no find dialog in front";
        ASSERT_TRUE(find->isAncestorOf(UserInput::KeyTarget())) << "the dialog's entry box has no keyboard";
        UserInput::Type(QString::fromLatin1(c.typed));
        UserInput::Key(Qt::Key_Escape);
        // The main window lets go of the dialog as it closes.
        EXPECT_TRUE(ProcessEventsUntil([&] { return app.Frame().GetFindDialog() == nullptr; }));
        EXPECT_EQ(UserInput::KeyTarget(), view);
    }
}

TEST_F(FocusAfterFrameDialogsTest, TheProgramUnitDialogClosedByEnterOrEscapeLeavesTheKeyboardOnALadderView) {
    // The alias typed, then the key; Escape cancels without one.
    const struct {
        const char* closing;
        unsigned command;
        const char* alias;
        int key;
    } cases[] = {
        {"new subroutine, Escape", ProjectContentCommands::kInsertSubroutine, "", Qt::Key_Escape},
        {"new subroutine, Enter", ProjectContentCommands::kInsertSubroutine, "PUMPS", Qt::Key_Return},
        {"new interrupt program, Enter", ProjectContentCommands::kInsertInterruptProgram, "ALARM", Qt::Key_Return},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closing);
        bool shown = false;
        prompts.DriveDialog([&](QDialog& dialog) {
            shown = true;
            if (*c.alias != 0) {
                UserInput::Click(UserInput::ScreenPoint(*RoadDialog::Control(dialog, kAlias)));
                UserInput::TypeOver(QString::fromLatin1(c.alias));
            }
            UserInput::Key(c.key);
        });
        ASSERT_TRUE(app.ClickMenuCommand(c.command));
        EXPECT_TRUE(shown);
        EXPECT_TRUE(ProcessEventsUntil(LadderViewHasTheKeyboard))
            << "the keyboard is on "
            << (UserInput::KeyTarget() ? UserInput::KeyTarget()->metaObject()->className() : "nothing");
    }
}

} // namespace
