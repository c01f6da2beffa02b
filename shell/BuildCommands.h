#pragma once
#include "comm/CommTimings.h"
#include "comm/LinkTurn.h"
#include "shell/BuildLauncher.h"
#include "shell/DocumentBuildLauncher.h"

#include <QObject>
#include <QString>

class CCmdTarget;
class CMainFrame;
class CPlcMonitor;
class CProjectManager;
class OnlineCommands;
class ResourceLibrary;

// The main frame's build and transfer commands: the statement list, the compile, the download (which saves
// and builds first when the package is not newer than the project) and the upload, with their enable rules.
// A download that had to build opens the loader once when that build has succeeded; the build's end reaches
// it as the queued notice of the project's build-running state.
class BuildCommands : public QObject {
    Q_OBJECT
public:
    enum Command : unsigned {
        kBuildListing = 32863,
        kDownload = 32868,
        kUpload = 32871,
        kCompile = 32913,
    };
    // Between stopping the monitor and opening the loader.
    static constexpr int kMonitorPauseMs = 500;

    BuildCommands(CMainFrame& frame, CProjectManager& document, ResourceLibrary& resources, OnlineCommands& online);

    void Map(CCmdTarget& target);
    // Not owned; null goes back to the document's own build pipeline.
    void SetBuildLauncher(BuildLauncher* launcher) { m_launcher = launcher ? launcher : &m_documentLauncher; }
    // The link timings of the loader (tests shorten them).
    void SetTimings(const CommTimings& timings) { m_timings = timings; }

    void OnBuildListing();
    void OnCompile();
    void OnDownload();
    void OnUpload();
    // Whether a loader is waiting for its pause or a build to end.
    bool IsDownloadPending() const { return m_loaderAfterPause || !m_packageAfterBuild.isEmpty(); }

private:
    bool StartBuild(BuildLauncher::Mode mode);
    // Saves the project and builds it; the loader opens on the package once that build has succeeded.
    void BuildThenDownload(const QString& packagePath);
    void OnBuildRunningChanged(bool running);
    // Runs the loader on the package in its turn on the link: a running monitor is stopped (or paused) for the
    // pause before the dialog and goes on after it.
    void DownloadPackage(const QString& packagePath);
    // The loader's turn on the link; a monitor it stops starts again after the dialog.
    LinkTurn LoaderTurn(LinkTurn::Monitor mode);
    CPlcMonitor* Monitor() const;
    // The path of the project an upload saved and the user wants opened; empty when there is none.
    QString RunLoader(int mode, const QString& packagePath);
    bool CanBuild() const;

    CMainFrame& m_frame;
    CProjectManager& m_document;
    ResourceLibrary& m_resources;
    OnlineCommands& m_online;
    DocumentBuildLauncher m_documentLauncher;
    BuildLauncher* m_launcher = &m_documentLauncher;
    CommTimings m_timings;
    // The package a download opens when the build it started has succeeded; empty when none waits.
    QString m_packageAfterBuild;
    bool m_loaderAfterPause = false;
};
