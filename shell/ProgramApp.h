#pragma once
#include "platform/widgets/ResourceLibrary.h"
#include "shell/CMultiDocTemplate.h"
#include "shell/CRecentFileList.h"

#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

class QTranslator;
class QWidget;
class RegistryKey;

// The application object's part that both programs of the system share: start-up up to the document templates
// (settings file, language and its resource library, per-user registry key, recent files, the four templates),
// the run until the program's window is gone, and the shutdown that gives it all back. The QApplication is
// created before it. Each program brings up its own window: the main program its main frame, the transfer
// utility its loader.
class ProgramApp : public QObject {
    Q_OBJECT
public:
    static constexpr int kDocTemplateResourceId = 129;
    static constexpr int kProductNameStringId = 59394;
    static constexpr int kRecentFileCount = 8;

    // The registry key lives under the user's configuration folder, or under registryBaseFolder when given.
    explicit ProgramApp(QString registryBaseFolder = QString());
    ~ProgramApp() override;

    // Start-up with the program's command line (the program path first); false ends the program.
    bool InitInstance(const QStringList& arguments);
    // Shutdown after the program's window is gone; returns the program's exit code.
    virtual int ExitInstance();
    // The whole program: start-up, the program's window until it is gone, shutdown. Non-zero when start-up
    // failed.
    int Run();

    ResourceLibrary& GetResources() { return m_resources; }
    // Null before start-up has chosen the language.
    RegistryKey* GetRegistryKey() const { return m_registryKey.get(); }
    unsigned GetLanguageCommandId() const { return m_languageCommandId; }
    const CRecentFileList& GetRecentFileList() const { return m_recentFiles; }
    // In registration order: ladder program units, symbol tables, C code files, element usage.
    const std::vector<std::unique_ptr<CMultiDocTemplate>>& GetDocTemplates() const { return m_templates; }
    CMultiDocTemplate* GetLadderTemplate() const { return m_ladderTemplate; }
    CMultiDocTemplate* GetCodeTemplate() const { return m_codeTemplate; }
    CMultiDocTemplate* GetUsageTemplate() const { return m_usageTemplate; }

protected:
    // Brings up the program's window; false ends the program.
    virtual bool InitMainWindow(const QStringList& arguments) = 0;
    // Runs the program's window until it is gone; returns the exit code.
    virtual int RunMainWindow() = 0;
    // The program's own step toward the end that a termination signal asks for, taken once no menu or modal window
    // waits for an answer: true once the program is ending, false to be asked again shortly.
    virtual bool OnTerminationRequest() = 0;
    // The program's window where it is a modal one (the transfer utility's loader), which OnTerminationRequest
    // closes in its own way; null where the program's window is not modal.
    virtual QWidget* ModalProgramWindow() const { return nullptr; }

    CRecentFileList& RecentFiles() { return m_recentFiles; }

private:
    // Closes what waits for an answer, then asks OnTerminationRequest, again and again until the program ends.
    void EndOnRequest();
    // The start-up shared by the programs of the system, up to the document templates; false ends the program.
    bool InitSharedSteps();
    bool CreateConfigFileIfMissing();
    void LoadQtChineseTranslation();
    void RegisterDocTemplates();
    CMultiDocTemplate* AddDocTemplate(CMultiDocTemplate::Classes classes);

    QString m_registryBaseFolder;
    // Declared first so it is freed last, after every window made from it.
    ResourceLibrary m_resources;
    std::unique_ptr<QTranslator> m_qtTranslator;
    bool m_loadersInstalled = false;
    unsigned m_languageCommandId = 0;
    std::unique_ptr<RegistryKey> m_registryKey;
    CRecentFileList m_recentFiles{kRecentFileCount};
    std::vector<std::unique_ptr<CMultiDocTemplate>> m_templates;
    CMultiDocTemplate* m_ladderTemplate = nullptr;
    CMultiDocTemplate* m_codeTemplate = nullptr;
    CMultiDocTemplate* m_usageTemplate = nullptr;
    int m_exitCode = 0;
};
