// The download command of the hex-package build through a real frame: its age test looks at the ".hex"
// package only, and a build through the project's own pipeline leaves that package alone in the build folder.
#include "shell/BuildCommands.h"
#include "tests/shell/frame/FrameCommandsFixture.h"

#include <QLineEdit>
#include <QListWidget>
#include "tests/support/TestPaths.h"

namespace {

class HexDownloadTest : public FrameCommandsTest {
protected:
    QString BuildFolder() const { return QFileInfo(Files().packagePath).path(); }
    // The package path the loader showed, and no transfer started.
    void CancelTheLoader() {
        prompts.DriveDialog([this](QDialog& dialog) {
            shownPackage = dialog.findChild<QLineEdit*>(QStringLiteral("c1304"))->text();
            dialog.reject();
        });
    }
    // The program folder takes the built one's tools, run-time sources and model folders.
    void UseTheBuiltProgramFolder() const {
        const QDir built(TestPaths::BuiltProgram());
        const QDir program(folder.Path());
        for (const QString& entry : built.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            if (entry == QLatin1String("res"))
                continue;
            QFile::remove(program.filePath(entry));
            ASSERT_TRUE(QFile::link(built.filePath(entry), program.filePath(entry))) << entry.toStdString();
        }
    }

    // What the build printed, for a failure's message.
    std::string OutputText() const {
        QStringList lines;
        if (const auto* list = frame->OutputBar()->findChild<QListWidget*>())
            for (int i = 0; i < list->count(); ++i)
                lines << list->item(i)->text();
        return lines.join(QLatin1Char('\n')).toStdString();
    }

    QString shownPackage;
};

TEST_F(HexDownloadTest, OnlyANewerHexPackageSkipsTheBuild) {
    const struct {
        const char* newer;
        bool builds;
    } cases[] = {{"plant.hex", false}, {"plant.szd", true}};
    SavedProject();
    ASSERT_EQ(Files().packagePath, Work(QStringLiteral("plant/plant.hex")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.newer);
        QDir(BuildFolder()).removeRecursively();
        const QString newer = QDir(BuildFolder()).filePath(QString::fromLatin1(c.newer));
        WritePackage(ProjectFileTime().addSecs(5), newer);
        launcher->modes.clear();
        shownPackage.clear();

        if (!c.builds)
            CancelTheLoader();
        ASSERT_TRUE(frame->Router().Execute(BuildCommands::kDownload));
        EXPECT_EQ(launcher->modes.size(), c.builds ? 1 : 0);
        EXPECT_EQ(shownPackage, c.builds ? QString() : Files().packagePath);
        if (c.builds)
            launcher->Finish(false);
        ASSERT_TRUE(WaitFor([&] { return !frame->GetBuildCommands().IsDownloadPending(); }));
        // The package found is kept whether it was used or not.
        EXPECT_TRUE(QFileInfo::exists(newer));
    }
}

TEST_F(HexDownloadTest, ABuildLeavesTheHexPackageAloneInTheBuildFolder) {
    UseTheBuiltProgramFolder();
    SavedProject();
    frame->SetBuildLauncher(nullptr);
    CancelTheLoader();
    ASSERT_TRUE(frame->Router().Execute(BuildCommands::kDownload));
    ASSERT_TRUE(Document().IsBuildRunning());
    ASSERT_TRUE(ProcessEventsUntil([&] { return !shownPackage.isEmpty(); }, std::chrono::minutes(3)))
        << OutputText();
    EXPECT_EQ(shownPackage, Work(QStringLiteral("plant/plant.hex")));
    EXPECT_EQ(QDir(BuildFolder()).entryList(QDir::Files), QStringList{QStringLiteral("plant.hex")});
}

} // namespace
