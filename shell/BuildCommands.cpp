/*
 * Runs the frame's build and transfer commands through a BuildLauncher and the loader dialog. A
 * download whose package needs no build opens the loader at once. Otherwise it saves, starts a
 * compile and stores the package in m_packageAfterBuild. The queued build-running notice then
 * calls OnBuildRunningChanged, which downloads, rebuilds or drops the package. The loader runs
 * inside a LinkTurn on the monitor's link. IsDownloadPending covers both waits and keeps Download
 * disabled meanwhile.
 */
#include "shell/BuildCommands.h"

#include "comm/CPlcMonitor.h"
#include "comm/LinkTurn.h"
#include "comm/ProjectLoaderPolicy.h"
#include "comm/dialogs/CProgLoaderDlg.h"
#include "platform/CommandTarget.h"
#include "platform/InputFreeWait.h"
#include "platform/PromptPort.h"
#include "project/CProjectManager.h"
#include "shell/CMainFrame.h"
#include "shell/DownloadFiles.h"
#include "shell/OnlineCommands.h"
#include "shell/ProjectCommands.h"
#include "variant/VariantTraits.h"

namespace {
// Message shown instead of building or downloading when the project has no path yet.
constexpr int kSaveFirstText = 598;
} // namespace

BuildCommands::BuildCommands(CMainFrame& frame, CProjectManager& document, ResourceLibrary& resources,
                             OnlineCommands& online)
    : m_frame(frame), m_document(document), m_resources(resources), m_online(online), m_documentLauncher(document) {
    // Queued, so the end of a build is handled from the event loop after the state's change has
    // returned.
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
    // A modified project or a package that needs rebuilding goes through save and compile;
    // otherwise the existing package is sent as it is.
    if (!files.NeedsBuild(m_document.IsModified())) {
        DownloadPackage(files.packagePath);
        return;
    }
    BuildThenDownload(files.packagePath);
}

void BuildCommands::BuildThenDownload(const QString& packagePath) {
    // A save that fails or is refused leaves nothing pending.
    if (!m_frame.GetProjectCommands().OnSaveProject())
        return;
    // The package is remembered only when the build really started, so a refused start cannot
    // leave Download disabled.
    if (StartBuild(BuildLauncher::Compile))
        m_packageAfterBuild = packagePath;
}

void BuildCommands::OnBuildRunningChanged(bool running) {
    // Starts of builds, and ends of builds that no download waits for, are ignored.
    if (running || m_packageAfterBuild.isEmpty())
        return;
    // Cleared before acting, so a failed build drops the download and BuildThenDownload may store
    // the package anew.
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
    CPlcMonitor* monitor = Monitor();
    // Without a monitor there is no link to wait for, so the loader opens directly.
    if (monitor == nullptr) {
        RunLoader(CProgLoaderDlg::DownloadMode, packagePath);
        return;
    }
    // After a build the download may come while another user holds the link, under its dialog: it waits.
    m_loaderAfterPause = true;
    monitor->WhenLinkFree(this, [this, packagePath] {
        const bool suspend =
            VariantTraits::Active().DownloadMonitor == VariantTraits::MonitorAroundDownload::SuspendWaitResume;
        LinkTurn turn = LoaderTurn(suspend ? LinkTurn::Monitor::Pause : LinkTurn::Monitor::Stop);
        if (turn.MonitorWasOn())
            InputFreeWait::For(std::chrono::milliseconds(kMonitorPauseMs));
        // Cleared before the modal loader, and also when the turn is refused, so the command
        // becomes available again.
        m_loaderAfterPause = false;
        if (turn.Granted())
            RunLoader(CProgLoaderDlg::DownloadMode, packagePath);
    });
}

void BuildCommands::OnUpload() {
    QString uploaded;
    {
        // The turn ends at the closing brace, which restarts a stopped monitor before the uploaded
        // project is opened.
        LinkTurn turn = LoaderTurn(LinkTurn::Monitor::Stop);
        if (turn.Granted())
            uploaded = RunLoader(CProgLoaderDlg::UploadMode, QString());
    }
    // After the dialog and the monitor's restart; opening closes the current project, which stops the monitor.
    if (!uploaded.isEmpty())
        m_frame.OpenProjectFile(uploaded);
}

LinkTurn BuildCommands::LoaderTurn(LinkTurn::Monitor mode) {
    LinkTurn turn = LinkTurn::Take(Monitor(), mode);
    // Only a stop of a running monitor reports the stop and asks for its restart; pause mode does
    // neither here.
    if (mode == LinkTurn::Monitor::Stop && turn.MonitorWasOn()) {
        m_online.ShowMonitoringStopped();
        turn.RestartMonitorAfter();
    }
    return turn;
}

CPlcMonitor* BuildCommands::Monitor() const {
    // Null when the document has no monitor or its monitor is not a CPlcMonitor.
    return dynamic_cast<CPlcMonitor*>(m_document.GetMonitor());
}

QString BuildCommands::RunLoader(int mode, const QString& packagePath) {
    // Each run gets a fresh policy on the document and the current link timings.
    CProgLoaderDlg loader(m_resources, std::make_unique<ProjectLoaderPolicy>(m_document), nullptr, m_timings);
    loader.SetMode(static_cast<CProgLoaderDlg::Mode>(mode));
    loader.SetPackagePath(packagePath);
    // Modal; the uploaded path is read only after the dialog has closed.
    loader.DoModal();
    return loader.UploadedProjectPath();
}
