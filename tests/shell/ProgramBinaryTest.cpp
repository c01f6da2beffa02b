/*
 * Runs copies of the built program as processes of their own and checks what they leave behind:
 * config.ini in the program folder, the registry files under the copy's configuration folder, the
 * libraries mapped into the process, a built package and exported symbols. Each test works on a
 * fresh ProgramCopy and ends the process with a signal. A test checks the exit code after that
 * signal. The project test reads the running frame's state through FrameDriverLink.
 */
#include "platform/ProgramFolder.h"
#include "platform/widgets/MenuResource.h"
#include "platform/widgets/ResourceLibrary.h"
#include "shell/CMainFrame.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/shell/DrivenProject.h"
#include "tests/shell/FrameDriverLink.h"
#include "tests/shell/ProgramCopy.h"
#include "tests/shell/ProgramResources.h"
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

// The folder of the built programs. It is read once and compared against in the tests.
const QString kBuiltProgram = ProgramCopy::BuiltProgramFolder();

constexpr int kQx3_16MR = 3120;
constexpr int kBuildEnded = 660;

// The program's shared libraries as the system mapped them.
QByteArray MappedFiles(const QProcess& process) {
    // Each line of maps names a mapped file's path. Once the process is gone the file can't be
    // opened, and the result is empty.
    QFile maps(QStringLiteral("/proc/%1/maps").arg(process.processId()));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

// Each signal runs against a copy of its own, so no settings are left over between the cases.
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
        // The program writes its language section with CRLF line ends and Pelmira as the first
        // language.
        EXPECT_TRUE(copy.Read(QStringLiteral("program/config.ini")).startsWith("[LANG]\r\nLANG=Pelmira\r\n"));
        // The window went through its close, which stores its placement and the bar layout under the Chinese key.
        const QByteArray registry = copy.Read(QStringLiteral("config/TessaroCHS/Tessaro.conf"));
        EXPECT_TRUE(registry.contains("WindowPlacement"));
        EXPECT_TRUE(registry.contains("BarState"));
    }
}

TEST(ProgramBinaryTest, EachOtherBuildStartsShowsItsFrameAndQuitsOnTerm) {
    // The other executables are checked the same way, each copied under its own name.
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
    // The copy needs Dovatel's library, so that it can switch to that language on its next start.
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
        // The language command asks for confirmation with a message box; answering OK lets it
        // write the choice.
        prompts.AnswerMessageBox(IDOK);
        // The block closes before config.ini is read, so the folder override, the frame and the
        // scripted prompts are gone before the binary starts.
        ASSERT_TRUE(frame.Router().Execute(33085));
    }
    ASSERT_TRUE(copy.Read(QStringLiteral("program/config.ini")).contains("LANG=Dovatel\r\n"));

    QProcess process;
    copy.Start(process);
    ASSERT_TRUE(process.waitForStarted());
    // The English library is loaded, and the window comes up: closing it stores the layout under the English key.
    ASSERT_TRUE(ProcessEventsUntil([&] {
        // Stops waiting once the English library is mapped or the program has quit. The state
        // check below tells these two apart.
        return MappedFiles(process).contains("/res/libDovatel.so") || process.state() == QProcess::NotRunning;
    }));
    ASSERT_EQ(process.state(), QProcess::Running) << process.readAllStandardError().toStdString();
    // Pelmira not being mapped shows that the stored choice replaced the default library.
    EXPECT_FALSE(MappedFiles(process).contains("/res/libPelmira.so"));
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(copy.Read(QStringLiteral("config/TessaroENG/Tessaro.conf")).contains("WindowPlacement"));
    // Read gives an empty array for a missing file, so this checks that the Chinese key was never
    // written.
    EXPECT_TRUE(copy.Read(QStringLiteral("config/TessaroCHS/Tessaro.conf")).isEmpty());
}

// A file manager opens a project this way. The window comes up as the open command leaves it, so the document
// menu and its keys are there: Ctrl+B compiles the project into its package.
TEST(ProgramBinaryTest, AProjectNamedOnTheCommandLineOpensInTheShownFrameAndCtrlBBuildsIt) {
    ProgramCopy copy;
    const auto [project, firstUnit, report] = PrepareDrivenProject(copy, kQx3_16MR);
    // The frame driver presses these keys in the started program once its window is up.
    copy.SetEnvironment(QStringLiteral("TESSARO_DRIVER_KEYS"), QStringLiteral("Ctrl+B"));

    QProcess process;
    copy.Start(process, {project});
    ASSERT_TRUE(process.waitForStarted());
    FrameDriverLink shown(process, report);
    // The report shows the frame as it came up. Without one, the program's standard error explains
    // why.
    ASSERT_TRUE(shown.WaitForReport()) << process.readAllStandardError().toStdString();

    // The expected menus come from the built folder's own Pelmira library, not from the copy.
    const ProgramFolder::ScopedOverride builtProgram(kBuiltProgram);
    ResourceLibrary resources;
    ASSERT_TRUE(resources.Load(QStringLiteral("Pelmira")));
    const std::optional<MenuResource> documentMenu = resources.Menu(CMainFrame::kDocumentResourceId);
    ASSERT_TRUE(documentMenu.has_value());
    QStringList documentMenus;
    for (const MenuEntry& entry : documentMenu->Entries())
        documentMenus << entry.caption;
    // The captions are joined with '|', so top-level captions "A" and "B" are compared as "A|B".
    EXPECT_EQ(shown.Value(QStringLiteral("menus")), documentMenus.join(u'|'));
    EXPECT_EQ(shown.Value(QStringLiteral("title")), QStringLiteral("plant.szp"));
    EXPECT_EQ(shown.Value(QStringLiteral("document")), firstUnit);
    EXPECT_EQ(shown.Value(QStringLiteral("maximized")), QStringLiteral("1"));
    // The keys go to the active ladder window.
    EXPECT_EQ(shown.Value(QStringLiteral("focus")), QStringLiteral("CLogicProgView"));

    // The keys were pressed as the report was written: the build runs now.
    ASSERT_TRUE(shown.ReportUntil([&] {
        // The output window shows the build's end text, taken from the same resource library.
        return shown.Values(QStringLiteral("output")).contains(ProgramText(kBuildEnded));
    })) << "the build never ended";
    EXPECT_GT(QFileInfo(copy.File(QStringLiteral("work/plant/plant.szd"))).size(), 0) << "Ctrl+B wrote no package";
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    // The build gets up to 120 seconds before the wait gives up.
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0);
}

// nm -D --defined-only lists the dynamic symbols each executable defines. " T " marks a symbol in
// the code section.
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
        // The trailing newline keeps a longer name that starts the same way from matching.
        EXPECT_TRUE(process.readAllStandardOutput().contains(" T OpenTessaorProject\n"));
    }
}

} // namespace
