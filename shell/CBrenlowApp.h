#pragma once
#include "platform/CommandTarget.h"
#include "shell/CContextMenuManager.h"
#include "shell/PrintSetup.h"
#include "shell/ProgramApp.h"

#include <QString>
#include <QStringList>
#include <memory>

class CMainFrame;

// The application object of the main program: after the start-up it shares with the transfer utility it brings
// up the main frame and opens the project of the command line; it serves the About box, the print set-up,
// recent files and dropped files, and takes the frame down again before the shared shutdown.
class CBrenlowApp : public ProgramApp, public CCmdTarget {
    Q_OBJECT
public:
    static constexpr int kMainFrameResourceId = 128;
    static constexpr unsigned kAboutCommand = 57664;
    static constexpr unsigned kFirstRecentFileCommand = 57616;
    static constexpr unsigned kLastRecentFileCommand = 57631;

    // The registry key lives under the user's configuration folder, or under registryBaseFolder when given.
    explicit CBrenlowApp(QString registryBaseFolder = QString());
    ~CBrenlowApp() override;

    // The main frame goes first, then the shared shutdown.
    int ExitInstance() override;

    // A project file from the command line or dropped on the window: the main frame opens it.
    void OpenDocumentFile(const QString& path);
    void OnOpenRecentFile(unsigned commandId);
    void OnAppAbout();
    // Command 57606: the program's printer and page settings.
    void OnFilePrintSetup();
    // Registers the context menus of the views.
    void PreLoadState();
    void AddToRecentFileList(const QString& path);

    CMainFrame* GetMainWnd() const { return m_mainFrame.get(); }
    const CContextMenuManager& GetContextMenuManager() const { return m_contextMenus; }

    // The first argument after the program that is no option, made absolute; empty when there is none.
    static QString ProjectPathFromCommandLine(const QStringList& arguments);

protected:
    // The main frame, opening the project of the command line.
    bool InitMainWindow(const QStringList& arguments) override;
    // The event loop until the main frame is gone.
    int RunMainWindow() override;
    // A running build is stopped and waited for; then the frame closes, a modified project without the save
    // question.
    bool OnTerminationRequest() override;
    virtual std::unique_ptr<CMainFrame> CreateMainFrame();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RestoreWindowPlacement();
    void SaveWindowPlacement();
    void SaveRecentFileList();

    CContextMenuManager m_contextMenus;
    PrintSetup m_printSetup;
    std::unique_ptr<CMainFrame> m_mainFrame;
};
