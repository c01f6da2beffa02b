#include "codegen/ProjectBuild.h"

#include "codegen/BuildCopy.h"
#include "codegen/CodeProjectExtension.h"
#include "codegen/ResourceText.h"
#include "config/model/BDBoardSettings.h"
#include "ladder/CLogicProg.h"
#include "platform/GuiThread.h"
#include "project/CProjectManager.h"
#include "project/ProjectShell.h"
#include "project/base/OutputLines.h"
#include "variant/VariantTraits.h"

#include <thread>

namespace {

constexpr int kBuildStarted = 658;
constexpr int kBuildFailed = 659;
constexpr int kBuildEnded = 660;

constexpr unsigned kStartMonitorCommand = 32962;
constexpr unsigned kStopMonitorCommand = 32963;
constexpr std::chrono::milliseconds kMonitorStopPause{500};

void AddLine(int stringId) {
    AddOutputLine(FormatResourceText(stringId, {}));
}

} // namespace

ProjectBuild::ProjectBuild(CProjectManager& document, CodeProjectExtension& code)
    : m_document(document), m_code(code) {}

ProjectBuild::~ProjectBuild() {
    m_thread.Join();
}

bool ProjectBuild::Start(const CBuildOption& option) {
    for (CLogicProg* unit : m_code.GetProgramUnits().GetUnits())
        unit->RenumberNetworks();
    std::unique_ptr<BuildCopy> copy = BuildCopy::Of(m_document);
    if (!copy) {
        AddLine(kBuildFailed);
        return false;
    }
    // The thread of the last build has ended when it is joined; a copy whose changes were never taken over (the
    // program was closing) goes with the new one's start.
    m_thread.Join();
    m_copy = std::move(copy);
    m_networksAtCopy = NetworksAtCopy::Of(m_code.GetProgramUnits());
    const OnlineMonitor* monitor = m_document.GetMonitor();
    const bool monitorRunning = monitor && monitor->IsRunning();
    m_thread.Start([this, option, monitorRunning] { CompileThread(option, monitorRunning); });
    return true;
}

void ProjectBuild::CompileThread(const CBuildOption& option, bool monitorRunning) {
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
        BuildSteps steps(m_copy->Document(), m_copy->Code(), m_runner, m_toolTimeout);
        try {
            built = steps.Run(option);
        } catch (...) {
            built = false;
        }
        changes = steps.GetChanges();
    }
    if (!built)
        AddLine(kBuildFailed);
    GuiThread::Send([this, &changes] { TakeOver(changes); });
    m_document.EndBuild(built && option.BuildMode == CBuildOption::Package);
    AddLine(kBuildEnded);
    if (monitorRunning && shell && monitorHandling == VariantTraits::MonitorAroundBuild::StopThenRestart)
        shell->PostFrameCommand(kStartMonitorCommand);
}

void ProjectBuild::TakeOver(const BuildSteps::Changes& changes) {
    m_code.GetCompileErrors().TakeOver(changes.errors, m_networksAtCopy);
    const CProjectManager& copy = m_copy->Document();
    const CDeviceType* model = m_document.GetCurrentModel();
    const bool sameProject = m_document.GetPath() == copy.GetPath() && model && model->ID == copy.GetCurrentModel()->ID;
    if (sameProject) {
        SystemConfigBlock& block = m_document.GetSystemConfig().Block();
        if (changes.boardIdCleared) {
            BDBoardSettings board = BDBoardSettings::Load(block);
            board.SetBoardId(0);
            board.Store(block);
        }
        if (changes.infoRecord)
            block.CopyIn(0, *changes.infoRecord);
    }
    m_copy.reset();
    m_networksAtCopy = {};
}
