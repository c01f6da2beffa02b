// The main program built as the hex-package build: where its package lives, what its loader offers and how
// its user-instruction grid is headed, each asked of the build's own traits.
#include "codegen/PackageWriter.h"
#include "codegen/ui/CParaGridCtrl.h"
#include "comm/dialogs/CProgLoaderDlg.h"
#include "platform/ProgramFolder.h"
#include "platform/PromptPort.h"
#include "platform/widgets/ResourceLibrary.h"
#include "project/CProjectManager.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/support/ScriptedPrompts.h"

#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include "tests/support/TestPaths.h"

namespace {

// Answers without a project.
class NoProjectPolicy : public LoaderProjectPolicy {
public:
    // Answers every model id with an empty name and every package header with update type 1, so
    // the loader can run with no project open.
    QString ModelName(int) const override { return QString(); }
    int32_t UpdateType(const PackageHeader&) const override { return 1; }
};

// The constructor loads the "Pelmira" resource library and sends every PromptPort string lookup to
// it, and the destructor undoes that routing. The destructor body runs before the members are
// destroyed, so no lookup can reach a freed library.
class HexBuildTest : public ::testing::Test {
protected:
    HexBuildTest() {
        // The override is scoped, so the program folder points at the built program only while
        // Load runs and returns to normal when the constructor ends.
        const ProgramFolder::ScopedOverride builtProgram(TestPaths::BuiltProgram());
        EXPECT_TRUE(resources.Load(QStringLiteral("Pelmira")));
        PromptPort::SetStringLoader([this](int id) { return resources.LoadString(id); });
    }
    ~HexBuildTest() override { PromptPort::ResetStringLoader(); }

    ResourceLibrary resources;
    ScriptedPrompts prompts;
};

} // namespace

// Example: a project named "plant.szp" in the work folder gives work/plant/plant.hex when no
// traits are passed. The current variant's traits give plant.szd in that same build folder.
TEST_F(HexBuildTest, PackageIsTheProjectNameWithHexInTheBuildFolder) {
    const QTemporaryDir work;
    CProjectManager project;
    project.SetPath(work.filePath(QStringLiteral("plant.szp")));
    project.SetName(QStringLiteral("plant.szp"));
    EXPECT_EQ(PackageWriter::PackagePath(project), work.filePath(QStringLiteral("plant/plant.hex")));
    EXPECT_EQ(PackageWriter::PackagePath(project, VariantTraits::Current()),
              work.filePath(QStringLiteral("plant/plant.szd")));
}

TEST_F(HexBuildTest, LoaderBrowsesForHexPackagesOnly) {
    CProgLoaderDlg loader(resources, std::make_unique<NoProjectPolicy>());
    const QTemporaryDir work;
    const QString package = work.filePath(QStringLiteral("plant.hex"));
    QFile file(package);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Left empty: the loader only needs an existing package file to show.
    file.close();
    loader.SetPackagePath(package);
    prompts.AnswerFileDialog(QString());
    prompts.DriveDialog([](QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("c1264")), Qt::LeftButton);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    loader.DoModal();
    // Entry 0 is the loader dialog and entry 1 is the file dialog opened by the button named
    // c1264. The empty answer closes that file dialog without a choice, and Escape then closes the
    // loader.
    ASSERT_EQ(prompts.Shown().size(), 2);
    EXPECT_EQ(prompts.Shown()[1].kind, ShownPrompt::Kind::FileDialog);
    EXPECT_EQ(prompts.Shown()[1].filter, "User Data Files (*.hex)|*.hex||");
}

TEST_F(HexBuildTest, UserInstructionGridHeadsItsFourthColumnWithString112) {
    CParaGridCtrl grid;
    grid.SetUpColumns();
    ASSERT_EQ(grid.columnCount(), 4);
    EXPECT_EQ(grid.horizontalHeaderItem(3)->text(), resources.LoadString(112));
    // Checking the literal as well means both a wrong resource id and a changed resource string
    // fail the test.
    EXPECT_EQ(grid.horizontalHeaderItem(3)->text(), "参数说明");
}
