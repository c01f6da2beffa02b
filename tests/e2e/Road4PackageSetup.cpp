// Road 4, its first half in the main program: three networks imported from an IL listing into a QX3-16MR
// project, saved and built into the package that the transfer utility sends in the second half. Runs once
// before that half (a test fixture) and leaves the package where it looks.
#include "platform/PromptPort.h"
#include "project/PackageReader.h"
#include "shell/CMainFrame.h"
#include "shell/COutputViewBar.h"
#include "tests/e2e/E2eProgramFolder.h"
#include "tests/e2e/PlcSteps.h"
#include "tests/e2e/ProjectSteps.h"
#include "tests/e2e/Road.h"
#include "tests/e2e/RoadApp.h"
#include "tests/e2e/ScreenChecks.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/support/ScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include "tests/support/TestPaths.h"

namespace {

constexpr int kBuildFailed = 659;
constexpr int kPackageWritten = 665;

TEST(Road4PackageSetup, TheMainProgramBuildsThePackageOfThreeNetworks) {
    E2eProgramFolder folder;
    ScriptedPrompts prompts;
    RoadApp app(folder);
    Road road;
    const QString listing = folder.WorkPath(QStringLiteral("四号线.LST"));
    const QString package = TestPaths::Build(u"/tests/e2e/road4/road4.szd");
    QFile::remove(package);

    road.Step("start", [&] { ASSERT_TRUE(app.Started()); });
    road.Step("import three networks on QX3-16MR", [&] {
        WriteFileBytes(listing, "LD X0\r\nOUT Y0\r\nLD M0\r\nSET M1\r\nLD M1\r\nOUT Y1\r\nEND\r\n");
        ProjectSteps::ImportListing(app, prompts, listing, QStringLiteral("QX3-16MR"));
        QWidget* view = app.ActiveDocument();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(ScreenChecks::HasInk(RoadApp::Screenshot(*view, QStringLiteral("ladder"))));
    });
    road.Step("save", [&] { ProjectSteps::SaveAs(app, prompts, folder.WorkPath(QStringLiteral("四号线.szp"))); });
    road.Step("build", [&] {
        const QStringList lines = PlcSteps::Build(app);
        const QString text = lines.join(u'\n');
        // The success text: the package written, before its path.
        EXPECT_TRUE(text.contains(PromptPort::LoadString(kPackageWritten).section(u'%', 0, 0))) << text.toStdString();
        EXPECT_FALSE(lines.contains(PromptPort::LoadString(kBuildFailed))) << text.toStdString();
        // Every line reads as the user's language: nothing lost on the way from the tools.
        EXPECT_FALSE(text.contains(QStringLiteral("??"))) << text.toStdString();
        EXPECT_TRUE(ScreenChecks::HasInk(RoadApp::Screenshot(*app.Frame().OutputBar(), QStringLiteral("build"))));
    });
    road.Step("the package for the transfer utility", [&] {
        PackageReader built;
        ASSERT_TRUE(built.Read(PlcSteps::PackagePath(app))) << PlcSteps::PackagePath(app).toStdString();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(package).path()));
        ASSERT_TRUE(QFile::copy(PlcSteps::PackagePath(app), package)) << package.toStdString();
    });
    road.Step("exit", [&] { app.Exit(); });
}

} // namespace
