/*
 * Runs one build's steps on the compile thread against the build copy. A non-package build writes
 * only the IL listing. A package build generates the C source, copies the user sources, runs the
 * model's compiler and packs the image. Each step reports through resource-string lines and checks
 * the stop token between units and before tools, adding no failure line of its own once a stop was
 * asked. Partial files are deleted when a step fails. The board id and package flags are kept in
 * members and read back afterward by GetChanges.
 */
#include "codegen/BuildSteps.h"

#include "codegen/BuildPaths.h"
#include "codegen/CSourceHead.h"
#include "codegen/CodeProjectExtension.h"
#include "codegen/CompilerLineFilter.h"
#include "codegen/GeneratorState.h"
#include "codegen/PackageWriter.h"
#include "codegen/PouWriter.h"
#include "codegen/ResourceText.h"
#include "codegen/ToolchainCommands.h"
#include "codegen/UserCodeNames.h"
#include "config/model/BDBoardSettings.h"
#include "ladder/CLogicProg.h"
#include "ladder/IlEmission.h"
#include "platform/PromptPort.h"
#include "platform/SaveFile.h"
#include "project/CProjectManager.h"
#include "project/OperandContext.h"
#include "project/base/OemText.h"
#include "project/base/OutputLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Resource string ids of the build output's lines and of the message box; FormatResourceText fills
// each one's arguments in order.
constexpr int kListingStarted = 652;
constexpr int kListingNotCreated = 653;
constexpr int kUnitStarted = 654;
constexpr int kUnitFailed = 655;
constexpr int kUnitConverted = 656;
constexpr int kListingWritten = 657;
constexpr int kCSourceNotCreated = 662;
constexpr int kCSourceWritten = 663;
constexpr int kPackageWritten = 665;
constexpr int kNoCompiler = 667;
constexpr int kMcWithoutMcr = 673;
constexpr int kStlNotClosed = 674;
constexpr int kForWithoutNext = 675;
constexpr int kToolTimedOut = 970;
constexpr int kToolFailed = 971;

void AddLine(int stringId, std::initializer_list<QString> arguments = {}) {
    AddOutputLine(FormatResourceText(stringId, arguments));
}

// Deletes only a regular file: a missing path or a folder of that name is left alone, so cleanup
// can run on every path.
void RemoveRegularFile(const QString& path) {
    if (QFileInfo(path).isFile())
        QFile::remove(path);
}

} // namespace

BuildSteps::BuildSteps(CProjectManager& project, CodeProjectExtension& code, CBuildRedir& runner,
                       std::chrono::milliseconds toolTimeout, std::stop_token stop)
    : m_project(project), m_code(code), m_runner(runner), m_toolTimeout(toolTimeout), m_stop(std::move(stop)) {}

// The info record is copied from the start of the system configuration block only when a package
// was written.
BuildSteps::Changes BuildSteps::GetChanges() const {
    Changes changes;
    changes.errors = m_code.GetCompileErrors().GetAll();
    changes.boardIdCleared = m_boardIdCleared;
    if (m_packageWritten) {
        changes.infoRecord.emplace();
        m_project.GetSystemConfig().Block().CopyOut(0, *changes.infoRecord);
    }
    return changes;
}

bool BuildSteps::Run(const CBuildOption& option) {
    // The runner learns the user instructions' function names before any tool runs, so its lines
    // can show them as MacroEntry.
    m_runner.SetInstFunctionNames(InstFunctionNames(m_code.GetUserCode().UserInsts()));
    const BuildPaths paths = BuildPaths::Of(m_project);
    // Every mode other than Package stops after the IL listing; the generator state is built only
    // for the C path.
    if (option.BuildMode != CBuildOption::Package)
        return WriteIlListing(paths);
    GeneratorState generator(m_project.GetConfigCollection());
    // The toolchain runs only when the C source and the user source copies were written.
    return GenerateCSource(paths, generator) && RunToolchain(paths);
}

bool BuildSteps::WriteIlListing(const BuildPaths& paths) {
    AddLine(kListingStarted);
    m_code.GetCompileErrors().RemoveAll();
    IlEmission emission(m_project.GetConfigCollection(), m_code.GetModelCollection(), OperandContextOf(m_project),
                        m_code.GetCompileErrors());
    // Set only when a unit itself fails, not on a stop, so the failure path below does not add a
    // second, generic line.
    bool unitFailed = false;
    const auto write = [&](QIODevice& file) {
        for (CLogicProg* unit : m_code.GetProgramUnits().GetUnits()) {
            if (m_stop.stop_requested())
                return false;
            AddLine(kUnitStarted, {unit->GetName()});
            if (!WritePouListing(emission, *unit, file, m_stop)) {
                // A unit that ended because of the stop is not reported as failed.
                unitFailed = !m_stop.stop_requested();
                if (unitFailed)
                    AddLine(kUnitFailed, {unit->GetName()});
                return false;
            }
            AddLine(kUnitConverted, {unit->GetName()});
        }
        return true;
    };
    // On failure the partial listing is deleted, and the generic line shows only if no unit line
    // already explained it and no stop was asked.
    if (!QDir().mkpath(paths.buildDir) || !SaveFile::Write(paths.listing, write)) {
        RemoveRegularFile(paths.listing);
        if (!unitFailed && !m_stop.stop_requested())
            AddLine(kListingNotCreated, {paths.listing});
        return false;
    }
    AddLine(kListingWritten, {paths.listing});
    return true;
}

bool BuildSteps::GenerateCSource(const BuildPaths& paths, GeneratorState& generator) {
    // An earlier run's package is deleted first, so a failing build does not leave it behind.
    RemoveRegularFile(paths.package);
    if (!m_code.GetUserCode().LeavesBuildFileAlone(QFileInfo(paths.cSource).fileName()))
        return false;
    const CObjectList<CLogicProg>& units = m_code.GetProgramUnits().GetUnits();
    const CSourceHead head = MakeCSourceHead(units, m_code.GetUserCode().UserInsts().Insts(),
                                             m_project.GetConfigCollection().IntProgTypeTable, generator.Encoder());
    m_code.GetCompileErrors().RemoveAll();
    IlEmission emission(m_project.GetConfigCollection(), m_code.GetModelCollection(), OperandContextOf(m_project),
                        m_code.GetCompileErrors());
    // These two decide below whether the generic not-created line is needed, since a failed unit
    // already has its own line.
    bool headWritten = false;
    bool unitsConverted = true;
    const auto write = [&](QIODevice& file) {
        headWritten = WriteOemText(head.text, file);
        if (!headWritten)
            return false;
        for (CLogicProg* unit : units) {
            if (m_stop.stop_requested())
                return false;
            AddLine(kUnitStarted, {unit->GetName()});
            // A subroutine the head left unplaced fails without being generated, but the loop goes
            // on so every unit gets its line.
            const bool converted =
                !head.unplacedSubroutines.contains(unit) && GenerateUnit(emission, generator, *unit, file);
            if (m_stop.stop_requested())
                return false;
            AddLine(converted ? kUnitConverted : kUnitFailed, {unit->GetName()});
            unitsConverted = unitsConverted && converted;
        }
        // Any failed unit fails the save, but only after all units were tried.
        return unitsConverted;
    };
    if (!QDir().mkpath(paths.buildDir) || !SaveFile::Write(paths.cSource, write)) {
        RemoveRegularFile(paths.cSource);
        // The generic line shows when the head failed, or when every unit converted and the save
        // failed anyway; e.g. one failed unit gives only its own line.
        if ((!headWritten || unitsConverted) && !m_stop.stop_requested())
            AddLine(kCSourceNotCreated, {paths.cSource});
        return false;
    }
    AddLine(kCSourceWritten, {paths.cSource});
    // When the user files cannot be copied into the build folder, the generated source and every
    // copy are removed.
    if (m_code.GetUserCode().CopyUserSources(paths.buildDir))
        return true;
    RemoveSourceCopies(paths);
    return false;
}

bool BuildSteps::GenerateUnit(IlEmission& emission, GeneratorState& generator, CLogicProg& unit, QIODevice& file) {
    // Each unit starts from a fresh generator state and an empty pairing record, so one unit's
    // blocks do not carry into the next.
    generator.ResetGeneratorState();
    CBuildHelper& pairing = emission.Pairing();
    pairing.RemoveAll();
    if (!GeneratePouCode(emission, generator, unit, file, m_stop))
        return false;
    // A node left in a list after generation marks a block opened without its close; only the
    // first non-empty list, in MC, STL, FOR order, is reported, at its first node.
    const std::pair<const CBuildHelper::NodeList*, int> checks[] = {{&pairing.McNodes(), kMcWithoutMcr},
                                                                    {&pairing.StlNodes(), kStlNotClosed},
                                                                    {&pairing.ForNodes(), kForWithoutNext}};
    for (const auto& [openBlocks, message] : checks) {
        if (!openBlocks->empty()) {
            emission.ReportAt(openBlocks->front(), FormatResourceText(message, {}));
            return false;
        }
    }
    return true;
}

bool BuildSteps::RunToolchain(const BuildPaths& paths) {
    const CDeviceType* model = m_project.GetCurrentModel();
    // The model's compiler name picks the toolchain; no model or an unknown name shows a message
    // box and fails.
    const QString compiler = model ? model->Complier : QString();
    if (compiler == QLatin1String("arm_gcc"))
        return RunArmGcc(paths);
    if (compiler == QLatin1String("linux_gcc"))
        return RunLinuxGcc(paths);
    PromptPort::MessageBox(kNoCompiler, MB_OK);
    return false;
}

bool BuildSteps::RunArmGcc(const BuildPaths& paths) {
    // The old image and a.out are removed so later file checks cannot find an earlier build's
    // output.
    RemoveRegularFile(paths.image);
    RemoveRegularFile(paths.InBuild(QStringLiteral("a.out")));
    const CHardwareConfig& hardware = m_project.GetConfigCollection().HardwareConfig;
    SystemConfigBlock& block = m_project.GetSystemConfig().Block();
    BDBoardSettings board = BDBoardSettings::Load(block);
    // Without BD modules the block's board id is forced to 0, and the flag passes that change on
    // to the open project.
    if (hardware.BDModules.IsEmpty()) {
        board.SetBoardId(0);
        board.Store(block);
        m_boardIdCleared = true;
    }
    ToolchainInputs inputs{paths, UserSourceNames(), hardware.LinkScript, board.BoardId(), {}};
    // The BD library is linked only when a module with the board's id is found; otherwise
    // bdLibFile stays empty.
    if (const CBDModule* module = hardware.BDModules.Find(inputs.bdBoardId))
        inputs.bdLibFile = module->LibFile;
    RemoveRegularFile(paths.linkerOutput);
    // Linking counts only when gcc exits 0 and fl.out exists; the source copies are removed right
    // after, whatever the result.
    const bool linked = RunTool(ArmGccArguments(inputs), paths.buildDir) && QFileInfo(paths.linkerOutput).isFile();
    RemoveSourceCopies(paths);
    const bool imaged = linked && RunTool(ArmObjcopyArguments(paths), paths.buildDir);
    RemoveRegularFile(paths.linkerOutput);
    return PackImage(paths, imaged);
}

bool BuildSteps::RunLinuxGcc(const BuildPaths& paths) {
    RemoveRegularFile(paths.image);
    // No link script, board id, BD library or objcopy step: PackImage looks for the image right
    // after gcc.
    const ToolchainInputs inputs{paths, UserSourceNames(), {}, 0, {}};
    const bool linked = RunTool(LinuxGccArguments(inputs), paths.buildDir);
    RemoveSourceCopies(paths);
    return PackImage(paths, linked);
}

bool BuildSteps::RunTool(const QStringList& arguments, const QString& buildDir) {
    if (m_stop.stop_requested() || !m_runner.Run(arguments, buildDir))
        return false;
    const QString tool = QFileInfo(arguments.constFirst()).fileName();
    // On time-out the tool is stopped; the line gives seconds rounded up, e.g. 1500 ms shows as 2,
    // and is skipped when the wait ended on the stop.
    if (!m_runner.Wait(m_toolTimeout)) {
        m_runner.Stop();
        if (m_stop.stop_requested())
            return false;
        AddLine(kToolTimedOut, {tool, QString::number(std::chrono::ceil<std::chrono::seconds>(m_toolTimeout).count())});
        return false;
    }
    const int exitCode = m_runner.ExitCode();
    if (exitCode != 0) {
        AddLine(kToolFailed, {tool, QString::number(exitCode)});
        return false;
    }
    return true;
}

void BuildSteps::RemoveSourceCopies(const BuildPaths& paths) const {
    RemoveRegularFile(paths.cSource);
    const UserCode& userCode = m_code.GetUserCode();
    QStringList copies;
    for (const CCodeProg* prog : userCode.CodeProgs().Files())
        copies << prog->GetName();
    for (const CUserInst* inst : userCode.UserInsts().Insts())
        copies << inst->GetName() + QLatin1String(".c");
    for (const QString& copy : copies) {
        // Names that are not plain file names are skipped, so only files directly in the build
        // folder are removed.
        if (IsPlainFileName(copy))
            RemoveRegularFile(paths.InBuild(copy));
    }
}

bool BuildSteps::PackImage(const BuildPaths& paths, bool imageMade) {
    // The package is written only when the tools made an image, no stop was asked and the image
    // exists; the image is deleted on each failing path.
    if (imageMade && !m_stop.stop_requested() && QFileInfo(paths.image).isFile() &&
        PackageWriter(m_project, m_runner).WritePackage(paths.image, paths.package)) {
        m_packageWritten = true;
        AddLine(kPackageWritten, {paths.package});
        return true;
    }
    RemoveRegularFile(paths.image);
    return false;
}

QStringList BuildSteps::UserSourceNames() const {
    const UserCode& userCode = m_code.GetUserCode();
    QStringList names;
    // Headers are left out of the compiler's inputs, though RemoveSourceCopies also deletes their
    // copies.
    for (const CCodeProg* prog : userCode.CodeProgs().Files()) {
        if (prog->GetKind() == CCodeProg::SourceFile)
            names << prog->GetName();
    }
    for (const CUserInst* inst : userCode.UserInsts().Insts())
        names << inst->GetName() + QLatin1String(".c");
    return names;
}
