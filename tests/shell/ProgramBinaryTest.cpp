#include "platform/ProgramFolder.h"
#include "platform/widgets/MenuResource.h"
#include "platform/widgets/ResourceLibrary.h"
#include "shell/CMainFrame.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/shell/DrivenProject.h"
#include "tests/shell/FrameDriverLink.h"
#include "tests/shell/ProgramCopy.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace {

const QString kBuiltProgram = ProgramCopy::BuiltProgramFolder();

constexpr int kQx3_16MR = 3120;

// The program's shared libraries as the system mapped them.
QByteArray MappedFiles(const QProcess& process) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(process.processId()));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

TEST(ProgramBinaryTest, StartsCreatesConfigAndQuitsThroughItsCloseOnTermHupOrInt) {
    const struct {
        int signal;
        const char* name;
    } cases[] = {{SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}, {SIGINT, "SIGINT"}};
    for (const auto& s : cases) {
        SCOPED_TRACE(s.name);
        ProgramCopy copy;
        QProcess process;
        copy.RunUntilSignal(s.signal, process);

        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
        EXPECT_TRUE(copy.Read(QStringLiteral("program/config.ini")).startsWith("[LANG]\r\nLANG=Pelmira\r\n"));
        // The window went through its close, which stores its placement and the bar layout under the Chinese key.
        const QByteArray registry = copy.Read(QStringLiteral("config/TessaroCHS/Tessaro.conf"));
        EXPECT_TRUE(registry.contains("WindowPlacement"));
        EXPECT_TRUE(registry.contains("BarState"));
    }
}

TEST(ProgramBinaryTest, EachOtherBuildStartsShowsItsFrameAndQuitsOnTerm) {
    for (const char* name : {"Tessaro201908", "Tessaro201906", "TessaroHex"}) {
        SCOPED_TRACE(name);
        ProgramCopy copy(QString::fromLatin1(name));
        QProcess process;
        copy.RunUntilSignal(SIGTERM, process);

        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
        EXPECT_TRUE(copy.Read(QStringLiteral("program/config.ini")).startsWith("[LANG]\r\nLANG=Pelmira\r\n"));
        // Only a frame that was up stores its placement when it closes.
        EXPECT_TRUE(copy.Read(QStringLiteral("config/TessaroCHS/Tessaro.conf")).contains("WindowPlacement"));
    }
}

TEST(ProgramBinaryTest, ChoosingEnglishMakesTheNextStartEnglish) {
    ProgramCopy copy;
    copy.AddLibrary(QStringLiteral("Dovatel"));
    {
        // The language command of a frame running from the copy's folder.
        ProgramFolder::ScopedOverride folder(copy.Folder());
        ResourceLibrary resources;
        ASSERT_TRUE(resources.Load(QStringLiteral("Pelmira")));
        CMainFrame frame;
        frame.SetContext({nullptr, nullptr, 33086, nullptr, 32, {}});
        ASSERT_TRUE(frame.LoadFrame(CMainFrame::kFrameResourceId, resources));
        ScriptedPrompts prompts;
        prompts.AnswerMessageBox(IDOK);
        ASSERT_TRUE(frame.Router().Execute(33085));
    }
    ASSERT_TRUE(copy.Read(QStringLiteral("program/config.ini")).contains("LANG=Dovatel\r\n"));

    QProcess process;
    copy.Start(process);
    ASSERT_TRUE(process.waitForStarted());
    // The English library is loaded, and the window comes up: closing it stores the layout under the English key.
    ASSERT_TRUE(ProcessEventsUntil([&] {
        return MappedFiles(process).contains("/res/libDovatel.so") || process.state() == QProcess::NotRunning;
    }));
    ASSERT_EQ(process.state(), QProcess::Running) << process.readAllStandardError().toStdString();
    EXPECT_FALSE(MappedFiles(process).contains("/res/libPelmira.so"));
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(copy.Read(QStringLiteral("config/TessaroENG/Tessaro.conf")).contains("WindowPlacement"));
    EXPECT_TRUE(copy.Read(QStringLiteral("config/TessaroCHS/Tessaro.conf")).isEmpty());
}

// A file manager opens a project this way. The window comes up as the open command leaves it, so the document
// menu and its keys are there: Ctrl+B compiles the project into its package. A termination signal sent while that
// build runs ends the program once the build has written the package.
TEST(ProgramBinaryTest, AProjectNamedOnTheCommandLineOpensInTheShownFrameAndCtrlBBuildsIt) {
    ProgramCopy copy;
    const auto [project, firstUnit, report] = PrepareDrivenProject(copy, kQx3_16MR);
    copy.SetEnvironment(QStringLiteral("TESSARO_DRIVER_KEYS"), QStringLiteral("Ctrl+B"));

    QProcess process;
    copy.Start(process, {project});
    ASSERT_TRUE(process.waitForStarted());
    FrameDriverLink shown(process, report);
    ASSERT_TRUE(shown.WaitForReport()) << process.readAllStandardError().toStdString();

    const ProgramFolder::ScopedOverride builtProgram(kBuiltProgram);
    ResourceLibrary resources;
    ASSERT_TRUE(resources.Load(QStringLiteral("Pelmira")));
    const std::optional<MenuResource> documentMenu = resources.Menu(CMainFrame::kDocumentResourceId);
    ASSERT_TRUE(documentMenu.has_value());
    QStringList documentMenus;
    for (const MenuEntry& entry : documentMenu->Entries())
        documentMenus << entry.caption;
    EXPECT_EQ(shown.Value(QStringLiteral("menus")), documentMenus.join(u'|'));
    EXPECT_EQ(shown.Value(QStringLiteral("title")), QStringLiteral("plant.szp"));
    EXPECT_EQ(shown.Value(QStringLiteral("document")), firstUnit);
    EXPECT_EQ(shown.Value(QStringLiteral("maximized")), QStringLiteral("1"));
    // The keys go to the active ladder window.
    EXPECT_EQ(shown.Value(QStringLiteral("focus")), QStringLiteral("CLogicProgView"));

    // The keys were pressed as the report was written: the build runs now.
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_GT(QFileInfo(copy.File(QStringLiteral("work/plant/plant.szd"))).size(), 0) << "Ctrl+B wrote no package";
}

// SIGTERM to the running program ends it normally.
void EndsOnSigterm(QProcess& process) {
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    // Guards against a hang only; the program ends within moments.
    ASSERT_TRUE(process.waitForFinished(120000)) << "SIGTERM did not end the program";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
}

// A request to end the program waits for no answer: SIGTERM ends it while the message about a damaged project
// named on its command line is up, unanswered.
TEST(ProgramBinaryTest, SigtermEndsTheProgramWhileItsStartUpMessageIsUp) {
    ProgramCopy copy;
    const DrivenProject driven = PrepareDrivenProject(copy, kQx3_16MR);
    QFile damaged(driven.project);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    ASSERT_EQ(damaged.write(QByteArray(4096, '\x5a')), 4096);
    damaged.close();

    QProcess process;
    copy.Start(process, {driven.project});
    ASSERT_TRUE(process.waitForStarted());
    FrameDriverLink shown(process, driven.report);
    ASSERT_TRUE(shown.WaitForReport()) << process.readAllStandardError().toStdString();
    ASSERT_FALSE(shown.Value(QStringLiteral("modal")).isEmpty()) << "no message up";

    EndsOnSigterm(process);
}

// SIGTERM waits for no answer: with the question whether to save a changed project up, the program ends and the
// project's file stays as it was saved.
TEST(ProgramBinaryTest, SigtermWhileTheSaveQuestionIsUpEndsTheProgramAndLeavesTheFileAsSaved) {
    ProgramCopy copy;
    const DrivenProject driven = PrepareDrivenProject(copy, kQx3_16MR);
    QFile file(driven.project);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();

    QProcess process;
    copy.Start(process, {driven.project});
    ASSERT_TRUE(process.waitForStarted());
    FrameDriverLink driver(process, driven.report);
    ASSERT_TRUE(driver.WaitForReport()) << process.readAllStandardError().toStdString();
    ASSERT_TRUE(driver.ReportUntil([&] { return driver.Value(QStringLiteral("document")) == driven.firstUnit; }));
    const auto focus = [&] { return driver.Value(QStringLiteral("focus")); };
    const auto modal = [&] { return driver.Value(QStringLiteral("modal")); };
    // A contact typed into the first rung changes the project: a click there, and a letter opens the entry box.
    driver.Click(80, 50);
    driver.Type(QStringLiteral("L"));
    ASSERT_TRUE(driver.Report());
    ASSERT_NE(focus(), QStringLiteral("CLogicProgView")) << "no entry box";
    driver.Type(QStringLiteral("D X0"));
    driver.PressKeys(QStringLiteral("Return"));
    ASSERT_TRUE(driver.ReportUntil([&] { return focus() == QStringLiteral("CLogicProgView"); }));
    // Opening another project asks first whether to save this one.
    driver.PressKeys(QStringLiteral("Ctrl+O"));
    ASSERT_TRUE(driver.ReportUntil([&] { return !modal().isEmpty(); })) << "no question";
    ASSERT_TRUE(modal().contains(QStringLiteral("是否需要保存"))) << modal().toStdString();

    EndsOnSigterm(process);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), saved);
}

TEST(ProgramBinaryTest, EveryProgramExportsOpenTessaorProject) {
    const QString nm = QStandardPaths::findExecutable(QStringLiteral("nm"));
    if (nm.isEmpty())
        GTEST_SKIP() << "nm is not installed";
    for (const char* name : {"Tessaro", "TessaroHex", "Mirdell"}) {
        SCOPED_TRACE(name);
        QProcess process;
        process.start(nm, {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                           kBuiltProgram + u'/' + QString::fromLatin1(name)});
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_TRUE(process.readAllStandardOutput().contains(" T OpenTessaorProject\n"));
    }
}

} // namespace
