#pragma once
#include "platform/CommandTarget.h"
#include "platform/widgets/ResourceLibrary.h"
#include "shell/CContextMenuManager.h"
#include "shell/CMultiDocTemplate.h"
#include "shell/CRecentFileList.h"
#include "shell/PrintSetup.h"

#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

class CMainFrame;
class QTranslator;
class RegistryKey;

// The application object of the main program: brings the program up (settings file, language resources,
// per-user registry key, recent files, document templates, main frame, command line), serves the About box,
// recent files and dropped files, and takes it down again. The QApplication is created before it. The transfer
// utility shares its start-up up to the document templates and brings up a window of its own instead.
class CBrenlowApp : public QObject, public CCmdTarget {
    Q_OBJECT
public:
    static constexpr int kMainFrameResourceId = 128;
    static constexpr int kDocTemplateResourceId = 129;
    static constexpr int kProductNameStringId = 59394;
    static constexpr int kRecentFileCount = 8;
    static constexpr unsigned kAboutCommand = 57664;
    static constexpr unsigned kFirstRecentFileCommand = 57616;
    static constexpr unsigned kLastRecentFileCommand = 57631;

    // The registry key lives under the user's configuration folder, or under registryBaseFolder when given.
    explicit CBrenlowApp(QString registryBaseFolder = QString());
    ~CBrenlowApp() override;

    // Start-up with the program's command line (the program path first); false ends the program.
    bool InitInstance(const QStringList& arguments);
    // Shutdown after the main window is gone; returns the program's exit code.
    int ExitInstance();
    // The whole program: start-up, the event loop until the main window closes, shutdown. Non-zero when
    // start-up failed.
    int Run();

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
    ResourceLibrary& GetResources() { return m_resources; }
    // Null before start-up has chosen the language.
    RegistryKey* GetRegistryKey() const { return m_registryKey.get(); }
    unsigned GetLanguageCommandId() const { return m_languageCommandId; }
    const CRecentFileList& GetRecentFileList() const { return m_recentFiles; }
    const CContextMenuManager& GetContextMenuManager() const { return m_contextMenus; }
    // In registration order: ladder program units, symbol tables, C code files, element usage.
    const std::vector<std::unique_ptr<CMultiDocTemplate>>& GetDocTemplates() const { return m_templates; }
    CMultiDocTemplate* GetLadderTemplate() const { return m_ladderTemplate; }
    CMultiDocTemplate* GetCodeTemplate() const { return m_codeTemplate; }
    CMultiDocTemplate* GetUsageTemplate() const { return m_usageTemplate; }

    // The first argument after the program that is no option, made absolute; empty when there is none.
    static QString ProjectPathFromCommandLine(const QStringList& arguments);

protected:
    // The start-up shared by the programs of the system, up to the document templates; false ends the program.
    bool InitSharedSteps();
    // Brings up the program's window: the main frame, opening the project of the command line.
    virtual bool InitMainWindow(const QStringList& arguments);
    // Runs the program's window until it is gone; returns the exit code.
    virtual int RunMainWindow();
    // A termination signal arrived: the window is closed as the user would close it, after the build that runs.
    virtual void OnTerminationRequest();
    virtual std::unique_ptr<CMainFrame> CreateMainFrame();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool CreateConfigFileIfMissing();
    void LoadQtChineseTranslation();
    void RegisterDocTemplates();
    CMultiDocTemplate* AddDocTemplate(CMultiDocTemplate::Classes classes);
    void RestoreWindowPlacement();
    void SaveWindowPlacement();
    void SaveRecentFileList();

    QString m_registryBaseFolder;
    // Declared first so it is freed last, after every window made from it.
    ResourceLibrary m_resources;
    std::unique_ptr<QTranslator> m_qtTranslator;
    bool m_loadersInstalled = false;
    unsigned m_languageCommandId = 0;
    std::unique_ptr<RegistryKey> m_registryKey;
    CRecentFileList m_recentFiles{kRecentFileCount};
    CContextMenuManager m_contextMenus;
    PrintSetup m_printSetup;
    std::vector<std::unique_ptr<CMultiDocTemplate>> m_templates;
    CMultiDocTemplate* m_ladderTemplate = nullptr;
    CMultiDocTemplate* m_codeTemplate = nullptr;
    CMultiDocTemplate* m_usageTemplate = nullptr;
    std::unique_ptr<CMainFrame> m_mainFrame;
    int m_exitCode = 0;
};
