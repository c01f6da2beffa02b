#include "shell/BuildCommands.h"

#include "comm/CPlcMonitor.h"
#include "comm/ProjectLoaderPolicy.h"
#include "comm/dialogs/CProgLoaderDlg.h"
#include "platform/CommandTarget.h"
#include "platform/PromptPort.h"
#include "project/CProjectManager.h"
#include "shell/CMainFrame.h"
#include "shell/DownloadFiles.h"
#include "shell/OnlineCommands.h"
#include "shell/ProjectCommands.h"
#include "variant/VariantTraits.h"

#include <QTimer>

namespace {
constexpr int kSaveFirstText = 598;
} // namespace

BuildCommands::BuildCommands(CMainFrame& frame, CProjectManager& document, ResourceLibrary& resources,
                             OnlineCommands& online)
    : m_frame(frame), m_document(document), m_resources(resources), m_online(online), m_documentLauncher(document) {
    connect(&m_document.GetBuildRunningState(), &BuildRunningState::RunningChanged, this,
            &BuildCommands::OnBuildRunningChanged, Qt::QueuedConnection);
}

void BuildCommands::Map(CCmdTarget& target) {
    target.MapCommand(kBuildListing, [this] { OnBuildListing(); });
    target.MapCommand(kCompile, [this] { OnCompile(); });
    target.MapCommand(kDownload, [this] { OnDownload(); });
    target.MapCommand(kUpload, [this] { OnUpload(); });
    target.MapUpdate(kBuildListing, [this](CCmdUI& ui) { ui.Enable(m_frame.IsProjectLoaded()); });
    target.MapUpdate(kCompile, [this](CCmdUI& ui) { ui.Enable(CanBuild()); });
    target.MapUpdate(kDownload, [this](CCmdUI& ui) { ui.Enable(CanBuild() && !IsDownloadPending()); });
}

bool BuildCommands::CanBuild() const {
    return m_frame.IsProjectLoaded() && !m_document.IsBuildRunning();
}

bool BuildCommands::StartBuild(BuildLauncher::Mode mode) {
    if (m_document.GetPath().isEmpty()) {
        PromptPort::MessageBox(kSaveFirstText);
        return false;
    }
    if (COutputViewBar* output = m_frame.OutputBar()) {
        output->show();
        output->raise();
    }
    // The build claims the build-running state itself, whatever its mode.
    return m_launcher->StartCompile(mode);
}

void BuildCommands::OnBuildListing() {
    StartBuild(BuildLauncher::StatementList);
}

void BuildCommands::OnCompile() {
    StartBuild(BuildLauncher::Compile);
}

void BuildCommands::OnDownload() {
    if (IsDownloadPending())
        return;
    const QString projectPath = m_document.GetPath();
    if (projectPath.isEmpty()) {
        PromptPort::MessageBox(kSaveFirstText);
        return;
    }
    const DownloadFiles files = DownloadFiles::Of(m_document);
    if (!files.NeedsBuild(m_document.IsModified())) {
        DownloadPackage(files.packagePath);
        return;
    }
    BuildThenDownload(files.packagePath);
}

void BuildCommands::BuildThenDownload(const QString& packagePath) {
    if (!m_frame.GetProjectCommands().OnSaveProject())
        return;
    if (StartBuild(BuildLauncher::Compile))
        m_packageAfterBuild = packagePath;
}

void BuildCommands::OnBuildRunningChanged(bool running) {
    if (running || m_packageAfterBuild.isEmpty())
        return;
    const QString package = std::exchange(m_packageAfterBuild, QString());
    if (!m_launcher->LastBuildSucceeded())
        return;
    // The package holds the project as the build copied it: edits made while it ran are saved and built first, as
    // those of a modified project are. Not by file times: a coarse clock's equal times would send the download
    // round into another build.
    if (m_launcher->ProjectChangedSinceCopy())
        BuildThenDownload(package);
    else
        DownloadPackage(package);
}

void BuildCommands::DownloadPackage(const QString& packagePath) {
    auto* monitor = dynamic_cast<CPlcMonitor*>(m_document.GetMonitor());
    if (monitor == nullptr || !monitor->IsRunning()) {
        RunLoader(CProgLoaderDlg::DownloadMode, packagePath);
        return;
    }
    const bool suspend =
        VariantTraits::Active().DownloadMonitor == VariantTraits::MonitorAroundDownload::SuspendWaitResume;
    if (suspend)
        monitor->SuspendMonitor();
    else
        m_online.OnStopMonitor();
    m_loaderAfterPause = true;
    QTimer::singleShot(kMonitorPauseMs, this, [this, packagePath, suspend] {
        m_loaderAfterPause = false;
        RunLoader(CProgLoaderDlg::DownloadMode, packagePath);
        if (!suspend)
            m_online.OnStartMonitor();
        else if (auto* paused = dynamic_cast<CPlcMonitor*>(m_document.GetMonitor()))
            paused->ResumeMonitor();
    });
}

void BuildCommands::OnUpload() {
    const bool wasRunning = m_online.IsMonitorRunning();
    if (wasRunning)
        m_online.OnStopMonitor();
    const QString uploaded = RunLoader(CProgLoaderDlg::UploadMode, QString());
    if (wasRunning)
        m_online.OnStartMonitor();
    // After the dialog and the monitor's restart; opening closes the current project, which stops the monitor.
    if (!uploaded.isEmpty())
        m_frame.OpenProjectFile(uploaded);
}

QString BuildCommands::RunLoader(int mode, const QString& packagePath) {
    CProgLoaderDlg loader(m_resources, std::make_unique<ProjectLoaderPolicy>(m_document), nullptr, m_timings);
    loader.SetMode(static_cast<CProgLoaderDlg::Mode>(mode));
    loader.SetPackagePath(packagePath);
    loader.DoModal();
    return loader.UploadedProjectPath();
}
