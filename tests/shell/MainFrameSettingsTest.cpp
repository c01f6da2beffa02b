// What the main frame keeps: the look, the interface language, the bar layout and toolbars, and closing.
#include "platform/ProfileFile.h"
#include "shell/ApplicationLook.h"
#include "shell/CResourceToolBar.h"
#include "shell/CToolbarManager.h"
#include "shell/CommandActions.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/shell/MainFrameFixture.h"
#include "tests/support/ScriptedPrompts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QStyle>

namespace {

using MainFrameSettingsTest = MainFrameFixture;

// A frame with a loaded project whose closing the user may refuse.
class FrameWithProject : public CMainFrame {
public:
    // While true, CloseProject reports that the user kept the project, so the frame must not
    // close.
    bool userKeepsProject = true;
    // Counts every call to CloseProject, to show that each close attempt asks once.
    int closeRequests = 0;

protected:
    // Claims a loaded project, so closing goes through CloseProject.
    bool IsProjectLoaded() const override { return true; }
    bool CloseProject() override {
        ++closeRequests;
        return !userKeepsProject;
    }
};

} // namespace

TEST_F(MainFrameSettingsTest, LookStartsAtVisualStudio2005) {
    auto frame = MakeFrame();
    // The default look is 32830, and its palette is set on the whole application.
    EXPECT_EQ(frame->GetLookId(), 32830u);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window),
              ApplicationLook::ForId(32830)->palette.color(QPalette::Window));
}

// The inner scope destroys the first frame before a second one reads the stored look from the same
// registry key.
TEST_F(MainFrameSettingsTest, ChosenLookIsStoredAndComesBackAtTheNextStart) {
    {
        auto frame = MakeFrame();
        ASSERT_TRUE(frame->Router().Execute(32831));
        EXPECT_EQ(frame->GetLookId(), 32831u);
        frame->RefreshCommands();
        EXPECT_TRUE(frame->Commands().Action(32831)->isChecked());
        EXPECT_FALSE(frame->Commands().Action(32830)->isChecked());
        EXPECT_EQ(registry->GetInt(QStringLiteral("Settings"), QStringLiteral("ApplicationLook"), 0), 32831);
        ASSERT_TRUE(frame->Router().Execute(32826));
        EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("windows"));
        ASSERT_TRUE(frame->Router().Execute(32831));
    }
    // Resets the application palette so that the restarted frame has to apply the stored look
    // itself instead of inheriting the old palette.
    QApplication::setPalette(QPalette());
    auto restarted = MakeFrame();
    EXPECT_EQ(restarted->GetLookId(), 32831u);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window),
              ApplicationLook::ForId(32831)->palette.color(QPalette::Window));
    EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
}

TEST_F(MainFrameSettingsTest, EnglishIsWrittenForTheNextStartWhileTheMenusStayChinese) {
    folder.AddDovatel();
    // The AddrColor key of another section checks that changing the language rewrites only LANG
    // and keeps the rest of the file, CRLF line ends included.
    folder.WriteFile(QStringLiteral("config.ini"), "[LANG]\r\nLANG=Pelmira\r\n[ItemColor]\r\nAddrColor=0x0\r\n");
    auto frame = MakeFrame();
    ScriptedPrompts prompts;
    // Answers the one message box with OK, so the command does not wait for the user.
    prompts.AnswerMessageBox(IDOK);

    ASSERT_TRUE(frame->Router().Execute(33085));

    EXPECT_EQ(ProfileFile(folder.ConfigPath()).GetString(QStringLiteral("LANG"), QStringLiteral("LANG")),
              QStringLiteral("Dovatel"));
    EXPECT_TRUE(folder.ReadFile(QStringLiteral("config.ini")).contains("AddrColor=0x0\r\n"));
    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_EQ(prompts.Shown()[0].text, resources.LoadString(145));
    EXPECT_FALSE(prompts.Shown()[0].text.isEmpty());
    EXPECT_EQ(prompts.Shown()[0].caption, QStringLiteral("Tessaro"));
    EXPECT_EQ(prompts.Shown()[0].Buttons(), unsigned(MB_OK));
    frame->RefreshCommands();
    EXPECT_TRUE(frame->Commands().Action(33085)->isChecked());
    EXPECT_FALSE(frame->Commands().Action(33086)->isChecked());
    // The menus keep their Chinese titles; the new language only takes effect at the next start.
    EXPECT_EQ(frame->menuBar()->actions().first()->text(), QStringLiteral("工程(&P)"));
}

TEST_F(MainFrameSettingsTest, ChineseCreatesAMissingSettingsFile) {
    auto frame = MakeFrame();
    QFile::remove(folder.ConfigPath());
    ScriptedPrompts prompts;
    prompts.AnswerMessageBox(IDOK);

    ASSERT_TRUE(frame->Router().Execute(33086));

    // A missing file is created holding only the LANG section, with CRLF line ends.
    EXPECT_EQ(folder.ReadFile(QStringLiteral("config.ini")), QByteArray("[LANG]\r\nLANG=Pelmira\r\n"));
    EXPECT_EQ(prompts.Shown().size(), 1);
}

TEST_F(MainFrameSettingsTest, SettingsFileThatCannotBeWrittenIsReportedAndNothingChanges) {
    folder.AddDovatel();
    auto frame = MakeFrame();
    QFile::remove(folder.ConfigPath());
    // A directory named config.ini makes the settings file impossible to write.
    ASSERT_TRUE(QDir(folder.Path()).mkdir(QStringLiteral("config.ini")));
    ScriptedPrompts prompts;
    prompts.AnswerMessageBox(IDOK);

    // The result is not checked; the test looks only at the error message and at the choice
    // staying unchanged.
    frame->Router().Execute(33085);

    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_TRUE(prompts.Shown()[0].text.startsWith(QStringLiteral("无法写入设置文件")))
        << prompts.Shown()[0].text.toStdString();
    EXPECT_TRUE(prompts.Shown()[0].text.contains(folder.ConfigPath()));
    // The error prompt names the file's path and uses the error icon. The checked language stays
    // 33086 afterwards.
    EXPECT_EQ(prompts.Shown()[0].Icon(), unsigned(MB_ICONERROR));
    frame->RefreshCommands();
    EXPECT_TRUE(frame->Commands().Action(33086)->isChecked());
    EXPECT_FALSE(frame->Commands().Action(33085)->isChecked());
}

TEST_F(MainFrameSettingsTest, LanguageWhoseLibraryIsMissingStandsGreyedAndWritesNothing) {
    auto frame = MakeFrame();
    const QByteArray before = folder.ReadFile(QStringLiteral("config.ini"));
    frame->RefreshCommands();
    // The English library was never added, so its command is greyed while Chinese stays enabled.
    EXPECT_FALSE(frame->Commands().Action(33085)->isEnabled());
    EXPECT_TRUE(frame->Commands().Action(33086)->isEnabled());

    // Executing a disabled command returns false and leaves config.ini byte for byte as before.
    EXPECT_FALSE(frame->Router().Execute(33085));
    EXPECT_EQ(folder.ReadFile(QStringLiteral("config.ini")), before);

    // Installed later, it can be chosen.
    folder.AddDovatel();
    // The library is looked for again on each refresh, so adding it now enables the command.
    frame->RefreshCommands();
    EXPECT_TRUE(frame->Commands().Action(33085)->isEnabled());
}

TEST_F(MainFrameSettingsTest, CloseWithCancelKeepsTheWindowAndSavesTheLayout) {
    auto frame = MakeFrame<FrameWithProject>();

    // The refused close returns false and keeps the window shown. The bar layout is still written
    // to the registry under BarState.
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->closeRequests, 1);
    EXPECT_FALSE(registry->GetBinary(QStringLiteral("Settings/MainFrame"), QStringLiteral("BarState")).isEmpty());

    frame->userKeepsProject = false;
    // Command 57665 closes the frame through the same path; CloseProject is asked a second time
    // and now agrees.
    EXPECT_TRUE(frame->Router().Execute(57665));
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(frame->closeRequests, 2);
}

TEST_F(MainFrameSettingsTest, ToolbarsAndBarsComeBackAsTheUserLeftThem) {
    {
        auto frame = MakeFrame();
        CResourceToolBar* user = frame->Toolbars().CreateUserToolBar(QStringLiteral("我的工具"));
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(user->Id(), CToolbarManager::kFirstUserToolbarId);
        user->AddButton(32913);
        user->AddButton(32868);
        frame->ToolBar(176)->SetButtons({32895, 0, 32981});
        frame->ToolBar(209)->hide();
        ASSERT_TRUE(frame->close());
    }
    auto restarted = MakeFrame();
    CResourceToolBar* user = restarted->ToolBar(CToolbarManager::kFirstUserToolbarId);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->windowTitle(), QStringLiteral("我的工具"));
    EXPECT_EQ(user->Buttons(), (std::vector<unsigned>{32913, 32868}));
    EXPECT_EQ(restarted->ToolBar(176)->Buttons(), (std::vector<unsigned>{32895, 0, 32981}));
    EXPECT_FALSE(restarted->ToolBar(209)->isVisible());
    EXPECT_TRUE(restarted->ToolBar(180)->isVisible());

    // Reset puts back the buttons the resource defines, undoing the stored customisation.
    restarted->ToolBar(176)->Reset();
    EXPECT_EQ(restarted->ToolBar(176)->Buttons(), restarted->ToolBar(176)->ResourceButtons());
}

TEST_F(MainFrameSettingsTest, WithoutItsResourcesTheFrameDoesNotLoad) {
    // An empty library holds no frame resource, so LoadFrame fails.
    const ResourceLibrary none;
    CMainFrame frame;
    frame.SetContext({nullptr, registry.get(), 33086, nullptr, 32, {}});
    EXPECT_FALSE(frame.LoadFrame(CMainFrame::kFrameResourceId, none));
}
