#include "codegen/ProjectBuild.h"

#include "codegen/BuildCopy.h"
#include "codegen/CodeProjectExtension.h"
#include "codegen/ResourceText.h"
#include "config/model/BDBoardSettings.h"
#include "platform/GuiThread.h"
#include "platform/ProjectArena.h"
#include "platform/TaskPlaces.h"
#include "project/CProjectManager.h"
#include "project/ProjectShell.h"
#include "project/base/OutputLines.h"
#include "variant/VariantTraits.h"

#include <optional>
#include <thread>

namespace {

constexpr int kBuildStarted = 658;
constexpr int kBuildFailed = 659;
constexpr int kBuildEnded = 660;
constexpr int kTaskLimitTooLow = 972;
constexpr int kBuildStopped = 973;

constexpr unsigned kStartMonitorCommand = 32962;
constexpr unsigned kStopMonitorCommand = 32963;
constexpr std::chrono::milliseconds kMonitorStopPause{500};

void AddLine(int stringId) {
    AddOutputLine(FormatResourceText(stringId, {}));
}

// The tasks (threads and processes) a package build adds to the program's at once: the compile thread, the tool
// runner's reader and waiter threads and the toolchain at its most, gcc with collect2 under it and ld under that.
// The archiver comes after the toolchain, alone under the runner.
constexpr int kPackageBuildTasks = 6;

// Under a task limit too low for the build's tasks the toolchain would fail at one start or another, and say so in
// its own words; the build says why before it starts.
bool BuildTasksFit(const CBuildOption& option) {
    if (option.BuildMode != CBuildOption::Package)
        return true;
    const int places = FreeTaskPlaces(kPackageBuildTasks);
    if (places == kPackageBuildTasks)
        return true;
    AddOutputLine(FormatResourceText(kTaskLimitTooLow, {QString::number(kPackageBuildTasks), QString::number(places)}));
    return false;
}

} // namespace

ProjectBuild::ProjectBuild(CProjectManager& document, CodeProjectExtension& code)
    : m_document(document), m_code(code) {}

ProjectBuild::~ProjectBuild() {
    m_thread.Join();
}

bool ProjectBuild::Start(const CBuildOption& option, ProjectSnapshot snapshot) {
    // The thread of the last build has ended its work when a new build may start; joining it takes no time.
    m_thread.Join();
    m_networksAtCopy = NetworksAtCopy::Of(m_code.GetProgramUnits());
    m_stop = std::stop_source();
    m_runner.SetStopToken(m_stop.get_token());
    const OnlineMonitor* monitor = m_document.GetMonitor();
    const bool monitorRunning = monitor && monitor->IsRunning();
    const bool started =
        BuildTasksFit(option) && m_thread.Start([this, option, monitorRunning, snapshot = std::move(snapshot),
                                                 stop = m_stop.get_token()]() mutable {
            CompileThread(option, monitorRunning, snapshot, stop);
        });
    if (!started) {
        m_networksAtCopy = {};
        AddLine(kBuildFailed);
    }
    return started;
}

void ProjectBuild::CompileThread(const CBuildOption& option, bool monitorRunning, ProjectSnapshot& snapshot,
                                 const std::stop_token& stop) {
    // A modified project is saved here, off the GUI thread; a save that fails is the whole build's failure.
    if (snapshot.save) {
        if (!CProjectManager::SaveSnapshot(snapshot)) {
            AddLine(kBuildFailed);
            m_document.EndBuild(false);
            return;
        }
        GuiThread::Send([this, &snapshot] { m_document.SnapshotSaved(snapshot); });
    }
    const VariantTraits::MonitorAroundBuild monitorHandling = VariantTraits::Active().BuildMonitor;
    ProjectShell* shell = m_document.GetShell();
    if (monitorRunning && shell) {
        shell->PostFrameCommand(kStopMonitorCommand);
        if (monitorHandling == VariantTraits::MonitorAroundBuild::StopAndWait)
            std::this_thread::sleep_for(kMonitorStopPause);
    }
    AddLine(kBuildStarted);
    bool built = false;
    BuildSteps::Changes changes;
    {
        // Made, read and freed here: freeing a large copy takes time the GUI thread does not give.
        BuildCopy copy;
        if (!stop.stop_requested() && copy.Read(snapshot)) {
            // What the build makes of the copy takes the copy's memory and goes back with it.
            const ProjectArena::Scope arena(copy.Document().GetArena());
            BuildSteps steps(copy.Document(), copy.Code(), m_runner, m_toolTimeout, stop);
            try {
                built = steps.Run(option);
            } catch (...) {
                built = false;
            }
            changes = steps.GetChanges();
        }
    }
    const bool stopped = !built && stop.stop_requested();
    if (!built)
        AddLine(stopped ? kBuildStopped : kBuildFailed);
    GuiThread::Send([this, &changes, &snapshot] { TakeOver(changes, snapshot); });
    m_document.EndBuild(built && option.BuildMode == CBuildOption::Package);
    AddLine(kBuildEnded);
    if (monitorRunning && shell && !stopped && monitorHandling == VariantTraits::MonitorAroundBuild::StopThenRestart)
        shell->PostFrameCommand(kStartMonitorCommand);
}

void ProjectBuild::TakeOver(const BuildSteps::Changes& changes, ProjectSnapshot& snapshot) {
    // The GUI thread's heap gets the snapshot's bytes back itself: freed on the compile thread, a block that large
    // would have that heap merge its freed blocks while the GUI thread waits for it.
    snapshot.bytes = QByteArray();
    m_code.GetCompileErrors().TakeOver(changes.errors, m_networksAtCopy);
    m_networksAtCopy = {};
    const CDeviceType* model = m_document.GetCurrentModel();
    const bool sameProject = m_document.GetPath() == snapshot.path && model && model->ID == snapshot.modelId;
    if (!sameProject)
        return;
    SystemConfigBlock& block = m_document.GetSystemConfig().Block();
    if (changes.boardIdCleared) {
        BDBoardSettings board = BDBoardSettings::Load(block);
        board.SetBoardId(0);
        board.Store(block);
    }
    if (changes.infoRecord)
        block.CopyIn(0, *changes.infoRecord);
}
