// Builds of a whole project through CProjectManager::StartCompile with fake tools: the argument lists, the steps'
// output lines, what failures leave behind, and that builds never overlap.
#include "codegen/ProjectBuild.h"
#include "codegen/BuildPaths.h"
#include "config/model/BDBoardSettings.h"
#include "ladder/CLogicProg.h"
#include "platform/PromptPort.h"
#include "project/ProjectInfoRecord.h"
#include "project/base/CMD5Checksum.h"
#include "tests/codegen/BuildProject.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString kGcc = QStringLiteral("arm-none-eabi-gcc");
const QString kObjcopy = QStringLiteral("arm-none-eabi-objcopy");
const QString kLinuxGcc = QStringLiteral("arm-none-linux-gnueabi-gcc-4.3.3");

constexpr int kQx3_16MR = 3120;   // arm_gcc, no BD boards, default linker script
constexpr int kQx3_32MT_E = 3140; // arm_gcc, boards 200, 211, 201, linker script "qx3e_rom.ld"
constexpr int kQl5_40MT = 3360;   // linux_gcc

QString Text(int id, std::initializer_list<QString> arguments = {}) {
    QString text = PromptPort::LoadString(id);
    for (const QString& argument : arguments) {
        const qsizetype field = text.indexOf(QRegularExpression(QStringLiteral("%[ds]")));
        text.replace(field, 2, argument);
    }
    return text;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One item a line, for readable failures.
std::string Listed(const QStringList& items) {
    return items.join(u'\n').toStdString();
}

void SetBoard(CProjectManager& document, int16_t id) {
    SystemConfigBlock& block = document.GetSystemConfig().Block();
    BDBoardSettings board = BDBoardSettings::Load(block);
    board.SetBoardId(id);
    board.Store(block);
}

int16_t Board(CProjectManager& document) {
    return BDBoardSettings::Load(document.GetSystemConfig().Block()).BoardId();
}

// The user files every argument test adds after the new project's "USER.H" and "USER.C": names in mixed case, a
// header that is never compiled.
void AddMixedCaseSources(BuildProject& project) {
    project.AddCodeFile(QStringLiteral("Motor.C"), CCodeProg::SourceFile, "int motor;\n");
    project.AddCodeFile(QStringLiteral("Defs.H"), CCodeProg::HeaderFile, "#define X 1\n");
    project.AddUserInst(QStringLiteral("RampUp"));
}

TEST(ProjectBuildTest, ArmGccArgumentsByBoardAndLinkerScript) {
    const struct {
        const char* name;
        int model;
        int16_t storedBoard;
        bool define;
        const char* script;
        const char* boardLibrary; // null: none
        int16_t boardAfter;
    } cases[] = {
        {"no boards in the catalogue: the id becomes 0", kQx3_16MR, 201, false, "stm32f103v_rom.ld", nullptr, 0},
        {"board with a library", kQx3_32MT_E, 201, true, "qx3e_rom.ld", "libbd_ad_da.a", 201},
        {"board id 0", kQx3_32MT_E, 0, false, "qx3e_rom.ld", nullptr, 0},
        {"negative board id", kQx3_32MT_E, -4, false, "qx3e_rom.ld", nullptr, -4},
        {"board id no board has", kQx3_32MT_E, 333, true, "qx3e_rom.ld", nullptr, 333},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        BuildProject project(row.model);
        AddMixedCaseSources(project);
        SetBoard(project.document, row.storedBoard);
        project.document.SetModified(false);
        ASSERT_TRUE(project.Build(CBuildOption::Package));

        const QString runtime = project.RuntimeDir();
        QStringList expected{"-mcpu=cortex-m3", "-Wl,--gc-sections",   "-nostartfiles", "-O",
                             "-mthumb",         "-fno-builtin-printf", "-lc",           "-lm"};
        if (row.define)
            expected << "-D_USE_BD_MODULE";
        expected << "-I" << runtime + "/"
                 << "-T" << runtime + "/" + row.script << "-x"
                 << "c" << runtime + "/sys_entry.c" << project.BuildFile("Plant.c") << project.BuildFile("USER.C")
                 << project.BuildFile("Motor.C") << project.BuildFile("RampUp.c") << "-x"
                 << "none" << runtime + "/libsys.a";
        if (row.boardLibrary)
            expected << runtime + "/" + row.boardLibrary;
        expected << project.ProgramDir() + "/winarm/arm-none-eabi/lib/thumb/libm.a"
                 << "-o" << project.BuildFile("fl.out");
        EXPECT_EQ(Listed(project.ToolArguments(kGcc)), Listed(expected));
        EXPECT_EQ(Listed(project.ToolArguments(kObjcopy)),
                  Listed({"-Obinary", "fl.out", project.BuildFile("Plant.bin")}));
        EXPECT_EQ(project.ToolFolder(kGcc), project.BuildDir());
        EXPECT_EQ(project.ToolFolder(kObjcopy), project.BuildDir());
        EXPECT_EQ(Board(project.document), row.boardAfter);
        EXPECT_FALSE(project.document.IsModified());
        EXPECT_TRUE(project.document.IsBuildSucceeded());
        EXPECT_EQ(project.BuildFolderFiles(), QStringList{"Plant.szd"});
        EXPECT_TRUE(project.Lines().contains(Text(665, {project.BuildFile("Plant.szd")})));
    }
}

TEST(ProjectBuildTest, LinuxGccArgumentsIgnoreTheBoard) {
    BuildProject project(kQl5_40MT);
    AddMixedCaseSources(project);
    SetBoard(project.document, 210);
    project.document.GetSetting().Version = 7;
    ASSERT_TRUE(project.Build(CBuildOption::Package));
    const QString runtime = project.RuntimeDir();
    EXPECT_EQ(Listed(project.ToolArguments(kLinuxGcc)),
              Listed({"-fPIC", "-shared", "-lm", "-I", runtime + "/", "-x", "c", runtime + "/sys_entry.c",
                      project.BuildFile("Plant.c"), project.BuildFile("USER.C"), project.BuildFile("Motor.C"),
                      project.BuildFile("RampUp.c"), "-x", "none", "-o", project.BuildFile("Plant.bin"),
                      runtime + "/libsys.a"}));
    EXPECT_EQ(project.ToolFolder(kLinuxGcc), project.BuildDir());
    EXPECT_EQ(project.ToolRuns(), QStringList{kLinuxGcc});
    EXPECT_EQ(Board(project.document), 210);
    // The open project's block carries the program information the package carries.
    std::array<uint8_t, ProjectInfoRecord::kSize> record{};
    project.document.GetSystemConfig().Block().CopyOut(0, record);
    EXPECT_EQ(record, ProjectInfoRecord::FromSetting(project.document.GetSetting()).ToBytes());
    EXPECT_EQ(ProjectInfoRecord::FromBytes(record).Version, 7);
    EXPECT_TRUE(project.document.IsBuildSucceeded());
    EXPECT_EQ(project.BuildFolderFiles(), QStringList{"Plant.szd"});
}

// A tool's status decides, not only its output file; whatever fails, no build file but an older listing stays.
TEST(ProjectBuildTest, ToolFailuresFailTheBuildAndLeaveNoBuildFiles) {
    const struct {
        const char* name;
        int model;
        QString tool;
        int exitStatus;
        bool makesOutput;
        QStringList runs;
        QString line;
    } cases[] = {
        {"compiler exits 1 with fl.out made", kQx3_16MR, kGcc, 1, true, {kGcc}, Text(971, {kGcc, "1"})},
        {"objcopy exits 2 with the image made",
         kQx3_16MR,
         kObjcopy,
         2,
         true,
         {kGcc, kObjcopy},
         Text(971, {kObjcopy, "2"})},
        {"compiler exits 0 without fl.out", kQx3_16MR, kGcc, 0, false, {kGcc}, {}},
        {"linux compiler exits 1", kQl5_40MT, kLinuxGcc, 1, true, {kLinuxGcc}, Text(971, {kLinuxGcc, "1"})},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        BuildProject project(row.model);
        AddMixedCaseSources(project);
        project.SetToolExit(row.tool, row.exitStatus);
        project.SetToolPrints(row.tool, project.BuildFile("Motor.C").toUtf8() + ":3: error: 'x' undeclared\n");
        if (!row.makesOutput)
            project.SetToolMakesNoOutput(row.tool);
        ASSERT_TRUE(project.Build(CBuildOption::Package));
        EXPECT_EQ(project.ToolRuns(), row.runs);
        const QStringList lines = project.Lines();
        EXPECT_TRUE(lines.contains("motor.c:3: error: 'x' undeclared")) << Listed(lines);
        if (!row.line.isEmpty()) {
            EXPECT_TRUE(lines.contains(row.line)) << Listed(lines);
        }
        EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{Text(659), Text(660)}));
        EXPECT_FALSE(project.document.IsBuildSucceeded());
        EXPECT_FALSE(project.document.IsBuildRunning());
        EXPECT_EQ(project.BuildFolderFiles(), QStringList{});
    }
}

// The build gives the runner its project's instruction function names, which tool lines show as "MacroEntry".
TEST(ProjectBuildTest, ToolLinesShowInstructionFunctionsAsMacroEntry) {
    BuildProject project(kQx3_16MR);
    const CUserInst& inst = project.AddUserInst(QStringLiteral("RampUp"));
    project.SetToolPrints(kGcc, project.BuildFile("RampUp.c").toUtf8() + ": In function '" +
                                    inst.GetFunctionName().toUtf8() + "':\n");
    ASSERT_TRUE(project.Build(CBuildOption::Package));
    EXPECT_TRUE(project.Lines().contains("rampup.c: in function 'MacroEntry':")) << Listed(project.Lines());
}

TEST(ProjectBuildTest, HangingToolIsStoppedAtTheTimeOut) {
    BuildProject project(kQx3_16MR);
    project.SetToolHangs(kGcc);
    project.Code().GetBuild().SetToolTimeout(std::chrono::milliseconds(300));
    ASSERT_TRUE(project.Build(CBuildOption::Package));
    const QStringList lines = project.Lines();
    EXPECT_TRUE(lines.contains(Text(970, {kGcc, "1"}))) << Listed(lines);
    EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{Text(659), Text(660)}));
    EXPECT_EQ(project.ToolRuns(), QStringList{kGcc});
    EXPECT_EQ(project.BuildFolderFiles(), QStringList{});
}

TEST(ProjectBuildTest, CompilerThatCannotStartFailsTheBuild) {
    BuildProject project(kQx3_16MR);
    ASSERT_TRUE(QFile::remove(project.ProgramDir() + "/winarm/bin/arm-none-eabi-gcc"));
    ASSERT_TRUE(project.Build(CBuildOption::Package));
    const QStringList lines = project.Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& line) {
        return line.startsWith("unable to start ");
    })) << Listed(lines);
    EXPECT_EQ(lines.constLast(), Text(660));
    EXPECT_FALSE(QFileInfo::exists(project.BuildFile("fl.out")));
    EXPECT_FALSE(project.document.IsBuildSucceeded());
}

TEST(ProjectBuildTest, UnknownCompilerShowsItsMessageBox) {
    BuildProject project(kQx3_16MR);
    project.SetModelCompiler(QStringLiteral("keil"));
    ScriptedPrompts prompts;
    prompts.AnswerMessageBox(IDOK);
    ASSERT_TRUE(project.Build(CBuildOption::Package));
    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_EQ(prompts.Shown()[0].text, Text(667));
    EXPECT_EQ(project.Lines().mid(project.Lines().size() - 2), (QStringList{Text(659), Text(660)}));
    EXPECT_EQ(project.ToolRuns(), QStringList{});
}

// The program's end stops a build: before it reads its copy (held in its request to stop the monitor) and while
// its compiler hangs, which is ended at once. Either way it says so in place of the failure line, leaves the build
// folder as a failure does and does not restart the monitor.
TEST(ProjectBuildTest, AStoppedBuildEndsAtItsNextStepAndSaysSo) {
    for (const bool inTool : {false, true}) {
        SCOPED_TRACE(inTool ? "compiler running" : "before the copy is read");
        BuildProject project(kQx3_16MR);
        project.Monitor().running = true;
        if (inTool)
            project.SetToolHangs(kGcc);
        else
            project.shell.Hold();
        ASSERT_TRUE(project.document.StartCompile(CBuildOption::Package));
        if (inTool) {
            ASSERT_TRUE(ProcessEventsUntil([&] { return project.ToolRuns() == QStringList{kGcc}; }));
        }
        project.document.StopBuild();
        if (!inTool)
            project.shell.Release();
        project.Code().GetBuild().Wait();
        DeliverQueuedOutputLines();
        const QStringList lines = project.Lines();
        EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{Text(973), Text(660)})) << Listed(lines);
        EXPECT_FALSE(lines.contains(Text(659))) << Listed(lines);
        EXPECT_EQ(project.ToolRuns(), inTool ? QStringList{kGcc} : QStringList{});
        EXPECT_FALSE(project.document.IsBuildSucceeded());
        EXPECT_FALSE(project.document.IsBuildRunning());
        EXPECT_EQ(project.BuildFolderFiles(), QStringList{});
        EXPECT_EQ(project.shell.Posted(), std::vector<unsigned>{32963});
    }
}

// A second start while a build runs is refused, whatever its mode; the running build is told apart by its one
// start line. The compile thread is held in its request to stop monitoring.
TEST(ProjectBuildTest, BuildsNeverOverlap) {
    for (const CBuildOption::Mode mode : {CBuildOption::IlListing, CBuildOption::Package}) {
        SCOPED_TRACE(mode);
        BuildProject project(kQx3_16MR);
        project.Monitor().running = true;
        project.shell.Hold();
        ASSERT_TRUE(project.document.StartCompile(mode));
        EXPECT_TRUE(project.document.IsBuildRunning());
        EXPECT_FALSE(project.document.StartCompile(CBuildOption::IlListing));
        EXPECT_FALSE(project.document.StartCompile(CBuildOption::Package));
        project.shell.Release();
        project.Code().GetBuild().Wait();
        DeliverQueuedOutputLines();
        EXPECT_FALSE(project.document.IsBuildRunning());
        EXPECT_EQ(project.Lines().count(Text(658)), 1);
        EXPECT_EQ(project.shell.Posted(), std::vector<unsigned>{32963});
        EXPECT_EQ(project.ToolRuns().size(), mode == CBuildOption::Package ? 2 : 0);
    }
}

// The build reads the copy of the project it made at its start. What the project undergoes while the compile thread
// waits (in its request to stop the monitor, before it reads anything) reaches neither the listing nor the package,
// and the project keeps it.
TEST(ProjectBuildTest, ChangesAfterTheStartReachNeitherTheBuildNorAreLost) {
    const QString kChanged = QStringLiteral("LD(X7) OUT(Y7)");
    constexpr std::size_t kRetentiveRanges = 221;
    for (const CBuildOption::Mode mode : {CBuildOption::IlListing, CBuildOption::Package}) {
        SCOPED_TRACE(mode);
        BuildProject project(kQx3_16MR);
        project.ClearUnits();
        project.AddUnit({"LD(X0) OUT(Y0)", "LD(X1) SET(M0)"});
        const QString output = project.BuildFile(mode == CBuildOption::IlListing ? "Plant.lst" : "Plant.szd");
        ASSERT_TRUE(project.Build(mode));
        const QByteArray before = ReadAll(output);
        ASSERT_FALSE(before.isEmpty());

        project.Monitor().running = true;
        project.shell.Hold();
        ASSERT_TRUE(project.document.StartCompile(mode));
        project.ClearUnits();
        project.AddUnit({kChanged});
        project.document.GetSetting().Version = 9;
        SystemConfigBlock& block = project.document.GetSystemConfig().Block();
        block.SetU8(kRetentiveRanges, uint8_t(block.U8(kRetentiveRanges) + 1));
        const uint8_t changedByte = block.U8(kRetentiveRanges);
        project.shell.Release();
        project.Code().GetBuild().Wait();
        DeliverQueuedOutputLines();

        EXPECT_EQ(ReadAll(output), before);
        EXPECT_EQ(project.Lines().count(Text(659)), 0) << Listed(project.Lines());
        const CObjectList<CLogicProg>& units = project.Code().GetProgramUnits().GetUnits();
        ASSERT_EQ(units.GetCount(), 1);
        EXPECT_EQ(units.GetHead()->GetNetworkCount(), 1);
        EXPECT_EQ(project.document.GetSetting().Version, 9);
        EXPECT_EQ(project.document.GetSystemConfig().Block().U8(kRetentiveRanges), changedByte);
    }
}

TEST(ProjectBuildTest, RefusedStarts) {
    {
        SCOPED_TRACE("never saved");
        BuildProject project(kQx3_16MR);
        project.document.SetPath({});
        EXPECT_FALSE(project.Build(CBuildOption::Package));
        EXPECT_EQ(project.Lines(), QStringList{Text(598)});
        EXPECT_FALSE(project.document.IsBuildRunning());
    }
}

// The compile thread saves a modified project first; a save that fails ends the build with its one line, before
// the monitor is stopped or a tool runs, and the project stays modified.
TEST(ProjectBuildTest, ASaveThatFailsEndsTheBuildAlone) {
    BuildProject project(kQx3_16MR);
    const QString folder = QFileInfo(project.document.GetPath()).path() + "/Blocked.szp";
    ASSERT_TRUE(QDir().mkpath(folder));
    project.document.SetPath(folder);
    project.document.SetModified();
    project.Monitor().running = true;
    EXPECT_TRUE(project.Build(CBuildOption::Package));
    EXPECT_EQ(project.Lines(), QStringList{Text(659)});
    EXPECT_TRUE(project.document.IsModified());
    EXPECT_FALSE(project.document.IsBuildRunning());
    EXPECT_FALSE(project.document.IsBuildSucceeded());
    EXPECT_EQ(project.shell.Posted(), std::vector<unsigned>{});
    EXPECT_EQ(project.ToolRuns(), QStringList{});
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// The save writes the bytes the build then reads: the file is the project as a save writes it, the settings describe
// that file, and the listing holds the unit added before the build.
TEST(ProjectBuildTest, ModifiedProjectIsSavedBeforeTheBuild) {
    BuildProject project(kQx3_16MR);
    project.AddUnit({"LD(X0) OUT(Y7)"}, CLogicProg::MainProgram, "EXTRA");
    project.document.SetModified();
    ASSERT_TRUE(project.Build(CBuildOption::IlListing));
    EXPECT_FALSE(project.document.IsModified());
    const QByteArray saved = ReadAll(project.document.GetPath());
    EXPECT_TRUE(saved.contains(QByteArray("E\0X\0T\0R\0A", 9))); // the unit's name, as UTF-16
    EXPECT_EQ(project.document.GetSetting().Md5, CMD5Checksum::GetDigest(saved));
    EXPECT_TRUE(ReadAll(project.BuildFile("Plant.lst")).contains("Y7"));

    const QString again = QFileInfo(project.document.GetPath()).path() + "/Again.szp";
    ASSERT_TRUE(project.document.WriteProjectFile(again));
    EXPECT_EQ(ReadAll(again), saved);
}

// The build's save runs on the compile thread after the window is given back: an edit made before the save is
// through keeps the project modified, and the file holds the project as it was when the build started.
TEST(ProjectBuildTest, AnEditBeforeTheBuildsSaveKeepsTheProjectModified) {
    BuildProject project(kQx3_16MR);
    project.AddUnit({"LD(X0) OUT(Y7)"}, CLogicProg::MainProgram, "EXTRA");
    project.document.SetModified();
    ASSERT_TRUE(project.document.StartCompile(CBuildOption::IlListing));
    // The save reports back to this thread, which has not served it yet.
    project.AddUnit({"LD(X1) OUT(Y6)"}, CLogicProg::MainProgram, "LATER");
    project.document.SetModified();
    project.Code().GetBuild().Wait();
    DeliverQueuedOutputLines();

    EXPECT_TRUE(project.document.IsModified());
    const QByteArray saved = ReadAll(project.document.GetPath());
    EXPECT_TRUE(saved.contains(QByteArray("E\0X\0T\0R\0A", 9)));
    EXPECT_FALSE(saved.contains(QByteArray("L\0A\0T\0E\0R", 9)));
    EXPECT_EQ(project.document.GetSetting().Md5, CMD5Checksum::GetDigest(saved));
    EXPECT_TRUE(project.document.ChangedSinceBuildCopy());
}

TEST(ProjectBuildTest, ListingOfTwoUnits) {
    BuildProject project(kQx3_16MR);
    project.ClearUnits();
    project.AddUnit({"LD(X0) OUT(Y0)", "LD(X1) SET(M0)"});
    project.AddUnit({"LD(X2) OUT(Y1)"}, CLogicProg::Subroutine, "P0");
    ASSERT_TRUE(project.Build(CBuildOption::IlListing));
    const QString listing = project.BuildFile("Plant.lst");
    EXPECT_EQ(project.Lines(), (QStringList{Text(658), Text(652), Text(654, {"MAIN"}), Text(656, {"MAIN"}),
                                            Text(654, {"P0"}), Text(656, {"P0"}), Text(657, {listing}), Text(660)}));
    QFile file(listing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("LD   X0\r\nOUT   Y0\r\nLD   X1\r\nSET   M0\r\nLD   X2\r\nOUT   Y1\r\n"));
    EXPECT_FALSE(project.document.IsBuildSucceeded());
}

TEST(ProjectBuildTest, FailingListingUnitLeavesNoListing) {
    BuildProject project(kQx3_16MR);
    ASSERT_TRUE(project.Build(CBuildOption::IlListing));
    ASSERT_TRUE(QFileInfo::exists(project.BuildFile("Plant.lst")));
    project.ClearUnits();
    project.AddUnit({"LD(X0) OUT(Y0)"});
    project.AddUnit({"LD(X0) OUT(Q0)"}, CLogicProg::Subroutine, "P0");
    ASSERT_TRUE(project.Build(CBuildOption::IlListing));
    const QStringList lines = project.Lines();
    EXPECT_TRUE(lines.contains(Text(655, {"P0"})));
    EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{Text(659), Text(660)}));
    EXPECT_FALSE(QFileInfo::exists(project.BuildFile("Plant.lst")));
}

// Every unit is converted, also after a failure; an open block is reported at the network of its first node, the
// MC before the STL.
TEST(ProjectBuildTest, OpenBlocksFailTheirUnit) {
    const struct {
        const char* name;
        QStringList rungs;
        int message;
    } cases[] = {
        {"MC without MCR", {"LD(X0) OUT(Y0)", "LD(X1) MC(N0,M10)", "LD(X2) OUT(Y1)"}, 673},
        {"MC and STL open", {"LD(X0) OUT(Y0)", "LD(X1) MC(N0,M10)", "STL(S0) OUT(Y2)", "LD(X2) OUT(Y1)"}, 673},
        {"FOR without NEXT", {"LD(X0) OUT(Y0)", "FOR(K3)", "LD(X2) OUT(Y1)"}, 675},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        BuildProject project(kQx3_16MR);
        project.ClearUnits();
        project.AddUnit({"LD(X0) OUT(Y0)"});
        project.AddUnit(row.rungs, CLogicProg::Subroutine, "P0");
        project.AddUnit({"LD(X3) OUT(Y3)"}, CLogicProg::Subroutine, "P1");
        ASSERT_TRUE(project.Build(CBuildOption::Package));
        const QStringList lines = project.Lines();
        const qsizetype report = lines.indexOf(">>Network 2:" + Text(row.message));
        ASSERT_GE(report, 0) << Listed(lines);
        EXPECT_EQ(lines.mid(report + 1, 3), (QStringList{Text(655, {"P0"}), Text(654, {"P1"}), Text(656, {"P1"})}));
        EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{Text(659), Text(660)}));
        const CompileErrorList& errors = project.Code().GetCompileErrors();
        ASSERT_EQ(errors.GetCount(), 1);
        EXPECT_EQ(errors.GetAt(0).unit, "P0");
        EXPECT_EQ(errors.GetAt(0).network, 2);
        EXPECT_EQ(project.ToolRuns(), QStringList{});
        EXPECT_FALSE(QFileInfo::exists(project.BuildFile("Plant.c")));
    }
}

TEST(ProjectBuildTest, SubroutineWithoutElementAddressFails) {
    BuildProject project(kQx3_16MR);
    project.AddUnit({"LD(X0) OUT(Y0)"}, CLogicProg::Subroutine, "Q7");
    ASSERT_TRUE(project.Build(CBuildOption::Package));
    EXPECT_TRUE(project.Lines().contains(Text(655, {"Q7"})));
    EXPECT_EQ(project.ToolRuns(), QStringList{});
    EXPECT_FALSE(QFileInfo::exists(project.BuildFile("Plant.c")));
}

// An instruction's build file would replace the generated C file on a file system that ignores case.
TEST(ProjectBuildTest, InstructionNamedLikeTheProjectIsRefused) {
    BuildProject project(kQx3_16MR);
    project.AddUserInst(QStringLiteral("pLANT"));
    ASSERT_TRUE(project.Build(CBuildOption::Package));
    EXPECT_TRUE(project.Lines().contains(Text(768, {"pLANT.c"})));
    EXPECT_EQ(project.Lines().mid(project.Lines().size() - 2), (QStringList{Text(659), Text(660)}));
    EXPECT_FALSE(QFileInfo::exists(project.BuildDir()) && !project.BuildFolderFiles().isEmpty());
    EXPECT_EQ(project.ToolRuns(), QStringList{});
}

} // namespace
