/*
 * Tests the frame's build commands against the FakeBuildLauncher that FrameCommandsTest installs,
 * which records each build mode started and holds the document's build-running state until the
 * test calls Finish. Most tests first save a new project as plant.szp in the work folder, run
 * commands through the frame's router, and then check the modes launched, which commands are
 * enabled and how many dialogs the prompt record saw. Download decides from the modified flag and
 * the file times whether to build first, and then opens one more dialog.
 */
#include "shell/BuildCommands.h"
#include "shell/DownloadFiles.h"
#include "tests/shell/frame/FrameCommandsFixture.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

class BuildCommandsTest : public FrameCommandsTest {};

TEST_F(BuildCommandsTest, PackageInTheBuildFolderBesideTheProjectFile) {
    SavedProject();
    // For plant.szp the package goes to a plant subfolder with the same base name and the .szd
    // extension.
    EXPECT_EQ(Files().packagePath, Work(QStringLiteral("plant/plant.szd")));
    EXPECT_EQ(Files().projectFilePath, Work(QStringLiteral("plant.szp")));
}

TEST_F(BuildCommandsTest, BuildCommandsNeedASavedProject) {
    NewProject();
    for (const unsigned id : {BuildCommands::kBuildListing, BuildCommands::kCompile, BuildCommands::kDownload}) {
        // Queued before each command, because the message box appears while Execute runs.
        prompts.AnswerMessageBox(IDOK);
        ASSERT_TRUE(frame->Router().Execute(id));
        EXPECT_EQ(MessageTexts().last(), QStringLiteral("请先保存工程！"));
    }
    EXPECT_TRUE(launcher->modes.isEmpty());
    EXPECT_EQ(DialogsShown(), 1); // the model choice of the new project
}

TEST_F(BuildCommandsTest, StatementListAndCompileStartTheirBuildAndGreyWhileItRuns) {
    SavedProject();
    // Hidden first, so the test can see that starting a build shows the output bar again.
    frame->OutputBar()->hide();
    ASSERT_TRUE(frame->Router().Execute(BuildCommands::kBuildListing));
    EXPECT_TRUE(frame->OutputBar()->isVisible());
    EXPECT_FALSE(Enabled(BuildCommands::kCompile));
    EXPECT_FALSE(Enabled(BuildCommands::kDownload));
    EXPECT_TRUE(Enabled(BuildCommands::kBuildListing));
    // Releases the running state that StartCompile claimed, before the second command runs.
    launcher->Finish(true);
    ASSERT_TRUE(frame->Router().Execute(BuildCommands::kCompile));
    launcher->Finish(true);
    EXPECT_EQ(launcher->modes, (QList<BuildLauncher::Mode>{BuildLauncher::StatementList, BuildLauncher::Compile}));
    EXPECT_TRUE(Enabled(BuildCommands::kCompile));
}

TEST_F(BuildCommandsTest, ASuccessfulBuildOpensTheLoaderOnceEvenWithEqualTimes) {
    SavedProject();
    ASSERT_TRUE(frame->Router().Execute(BuildCommands::kDownload));
    // An unmodified project with no package yet builds in Compile mode before anything opens.
    ASSERT_EQ(launcher->modes, QList<BuildLauncher::Mode>{BuildLauncher::Compile});
    EXPECT_FALSE(Enabled(BuildCommands::kDownload));
    EXPECT_FALSE(Enabled(BuildCommands::kCompile));
    // A coarse clock gives the package the project file's time.
    WritePackage(ProjectFileTime());
    // Queued before Finish, since the dialog opens once the build reports success.
    prompts.AnswerDialog(IDCANCEL);
    launcher->Finish(true);
    ASSERT_TRUE(WaitFor([&] { return DialogsShown() == 2; }));
    ASSERT_TRUE(WaitFor([&] { return !frame->GetBuildCommands().IsDownloadPending(); }));
    // Equal times make NeedsBuild return true, yet the launcher still saw only the one Compile,
    // and no second dialog opened.
    EXPECT_EQ(launcher->modes.size(), 1);
    EXPECT_EQ(DialogsShown(), 2);
    EXPECT_TRUE(Enabled(BuildCommands::kDownload));
}

TEST_F(BuildCommandsTest, AFailedBuildOpensNoLoaderAndEnablesTheCommandsAgain) {
    SavedProject();
    ASSERT_TRUE(frame->Router().Execute(BuildCommands::kDownload));
    launcher->Finish(false);
    ASSERT_TRUE(WaitFor([&] { return !frame->GetBuildCommands().IsDownloadPending(); }));
    // Only the new project's model choice dialog: a failed build opens nothing.
    EXPECT_EQ(DialogsShown(), 1);
    EXPECT_TRUE(Enabled(BuildCommands::kDownload));
    EXPECT_TRUE(Enabled(BuildCommands::kCompile));
}

TEST_F(BuildCommandsTest, AnUnchangedProjectWithANewerPackageGoesStraightToTheLoader) {
    SavedProject();
    // The package is 5 s newer than the project file and the project is unmodified, so no build
    // starts and the second dialog opens at once.
    WritePackage(ProjectFileTime().addSecs(5));
    prompts.AnswerDialog(IDCANCEL);
    ASSERT_TRUE(frame->Router().Execute(BuildCommands::kDownload));
    EXPECT_TRUE(launcher->modes.isEmpty());
    EXPECT_EQ(DialogsShown(), 2);
    // Touched since: the next download builds.
    QFile project(Files().projectFilePath);
    ASSERT_TRUE(project.open(QIODevice::ReadWrite));
    // Moving the project file to +10 s puts it past the package at +5 s.
    ASSERT_TRUE(project.setFileTime(ProjectFileTime().addSecs(10), QFileDevice::FileModificationTime));
    project.close();
    ASSERT_TRUE(frame->Router().Execute(BuildCommands::kDownload));
    EXPECT_EQ(launcher->modes.size(), 1);
}

TEST_F(BuildCommandsTest, WithoutALauncherOfItsOwnTheFrameBuildsThroughTheDocument) {
    SavedProject();
    // With no launcher the command falls back to the document, which runs a real build in the
    // background.
    frame->SetBuildLauncher(nullptr);
    ASSERT_TRUE(frame->Router().Execute(BuildCommands::kBuildListing));
    EXPECT_TRUE(Document().IsBuildRunning());
    ASSERT_TRUE(WaitFor([&] { return !Document().IsBuildRunning(); }));
    // The listing build of the document's pipeline writes the unit listing beside the project.
    EXPECT_TRUE(QFileInfo::exists(Work(QStringLiteral("plant/plant.lst"))));
    EXPECT_TRUE(launcher->modes.isEmpty());
}

} // namespace
