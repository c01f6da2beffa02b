#include "shell/CBrenlowApp.h"

#include "config/model/ConfigIni.h"
#include "platform/GuiThread.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramFolder.h"
#include "platform/PromptPort.h"
#include "platform/ResourceImages.h"
#include "platform/RegistryKey.h"
#include "project/CProjectManager.h"
#include "shell/CAboutDlg.h"
#include "shell/CMainFrame.h"
#include "shell/CodeTemplate.h"
#include "shell/InterfaceLanguage.h"
#include "shell/LadderTemplate.h"
#include "shell/SymbolTableTemplate.h"
#include "shell/usage/UsageTemplate.h"
#include "shell/TerminationSignal.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QMimeData>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <chrono>

namespace {

// Shown before any resource library is loaded, so the text is the program's own, in both languages.
const QString kUnknownLanguageText =
    QStringLiteral("config.ini 中 [LANG] 的 LANG 值无效，应为 Pelmira（中文）或 Dovatel（English）。\n"
                   "The LANG value in section [LANG] of config.ini must be Pelmira (Chinese) or Dovatel (English).");
const QString kConfigNotCreatedText = QStringLiteral("无法创建设置文件 %1。\nThe settings file %1 cannot be created.");
const QString kLoadFailedText = QStringLiteral("Load resouce failed!");
const QString kProgramIcon = QStringLiteral(":/Tessaro/128.png");

const QString kProfileName = QStringLiteral("Tessaro");
const QString kPlacementSection = QStringLiteral("Settings/MainFrame");
const QString kPlacementEntry = QStringLiteral("WindowPlacement");
const QString kContextMenuName = QStringLiteral("My menu");
constexpr int kContextMenuIds[] = {130, 202, 132, 32920, 198, 201, 207, 208, 209, 242};
// How often a termination request looks again whether the build it waits for has ended.
constexpr std::chrono::milliseconds kBuildEndPoll{50};

QStringList LocalFiles(const QMimeData* data) {
    QStringList files;
    if (data != nullptr) {
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile())
                files.append(url.toLocalFile());
        }
    }
    return files;
}

// A dropped file is only read: accepted as a copy, never as a move, so no drag source deletes the user's file.
// A source that offers no copy is refused.
bool AcceptAsCopy(QDropEvent& event) {
    if (!event.possibleActions().testFlag(Qt::CopyAction))
        return false;
    event.setDropAction(Qt::CopyAction);
    event.accept();
    return true;
}

} // namespace

CBrenlowApp::CBrenlowApp(QString registryBaseFolder) : m_registryBaseFolder(std::move(registryBaseFolder)) {
    MapCommand(kAboutCommand, [this] { OnAppAbout(); });
    MapCommand(PrintSetup::kCommandId, [this] { OnFilePrintSetup(); });
    MapCommandRange(kFirstRecentFileCommand, kLastRecentFileCommand, [this](unsigned id) { OnOpenRecentFile(id); });
    // The entry of an empty list stands greyed in the menu.
    MapUpdate(kFirstRecentFileCommand, [this](CCmdUI& ui) { ui.Enable(m_recentFiles.GetSize() > 0); });
}

CBrenlowApp::~CBrenlowApp() {
    ExitInstance();
}

// Qt's widgets need neither the common-control classes nor OLE to be initialised, and the component pack's
// context-menu, keyboard and tooltip managers have their counterparts in Qt itself, so those steps have
// nothing to do here. Registering the project file type with the desktop belongs to installation.
bool CBrenlowApp::InitInstance(const QStringList& arguments) {
    return InitSharedSteps() && InitMainWindow(arguments);
}

bool CBrenlowApp::InitSharedSteps() {
    // Every window without an icon of its own, message boxes included, shows the program's.
    QApplication::setWindowIcon(QIcon(kProgramIcon));
    if (ProgramFolder::Path().isEmpty())
        return false;
    if (!CreateConfigFileIfMissing())
        return false;

    const ProfileFile config(ConfigIni::Path());
    const auto language =
        InterfaceLanguage::FromLangValue(config.GetString(ConfigIni::kLangSection, ConfigIni::kLangKey));
    if (!language) {
        PromptPort::MessageBox(kUnknownLanguageText, MB_OK);
        return false;
    }
    if (language->IsChinese())
        LoadQtChineseTranslation();
    if (!m_resources.Load(language->libraryName)) {
        PromptPort::MessageBox(kLoadFailedText, MB_OK);
        return false;
    }
    m_languageCommandId = language->languageCommandId;
    PromptPort::SetStringLoader([this](int id) { return m_resources.LoadString(id); });
    ResourceImages::SetIconLoader([this](int id) { return m_resources.Icon(id).pixmap(QSize(16, 16)).toImage(); });
    m_loadersInstalled = true;

    m_registryKey = std::make_unique<RegistryKey>(
        m_resources.LoadString(kProductNameStringId) + language->registryKeySuffix, kProfileName, m_registryBaseFolder);
    m_recentFiles.ReadList(*m_registryKey);
    RegisterDocTemplates();
    return true;
}

bool CBrenlowApp::InitMainWindow(const QStringList& arguments) {
    m_mainFrame = CreateMainFrame();
    m_mainFrame->SetContext({this, m_registryKey.get(), m_languageCommandId, &m_recentFiles, 0, &m_templates,
                             [this](const QString& path) { AddToRecentFileList(path); }});
    if (!m_mainFrame->LoadFrame(kMainFrameResourceId, m_resources)) {
        m_mainFrame.reset();
        return false;
    }
    m_mainFrame->setAcceptDrops(true);
    m_mainFrame->installEventFilter(this);
    PreLoadState();
    RestoreWindowPlacement();
    // Once the frame is up, so the project opens as the open command leaves it: its first unit's window active
    // in the tabs and the document menu and keys in place.
    if (const QString path = ProjectPathFromCommandLine(arguments); !path.isEmpty())
        OpenDocumentFile(path);
    return true;
}

int CBrenlowApp::ExitInstance() {
    if (m_mainFrame) {
        m_mainFrame->removeEventFilter(this);
        m_mainFrame.reset();
    }
    m_ladderTemplate = m_codeTemplate = m_usageTemplate = nullptr;
    m_templates.clear();
    if (m_loadersInstalled) {
        PromptPort::ResetStringLoader();
        ResourceImages::SetIconLoader({});
        m_loadersInstalled = false;
    }
    if (m_resources.IsLoaded())
        m_resources.Unload();
    m_qtTranslator.reset();
    return m_exitCode;
}

int CBrenlowApp::Run() {
    const TerminationSignal termination;
    connect(&termination, &TerminationSignal::Received, this, [this] { OnTerminationRequest(); });
    if (!InitInstance(QCoreApplication::arguments())) {
        ExitInstance();
        return 1;
    }
    m_exitCode = RunMainWindow();
    // Workers still sending to the GUI thread while shutdown waits for them get their answer at once.
    GuiThread::Shutdown();
    return ExitInstance();
}

int CBrenlowApp::RunMainWindow() {
    return QApplication::exec();
}

void CBrenlowApp::OnTerminationRequest() {
    if (!m_mainFrame) {
        QCoreApplication::quit();
        return;
    }
    // The project does not close while a build reads it, and a termination request is not for a message box to
    // refuse: the window closes once the build has ended.
    if (m_mainFrame->GetDocument().IsBuildRunning()) {
        QTimer::singleShot(kBuildEndPoll, this, [this] { OnTerminationRequest(); });
        return;
    }
    m_mainFrame->close();
}

void CBrenlowApp::OpenDocumentFile(const QString& path) {
    if (m_mainFrame)
        m_mainFrame->OpenProjectFile(path);
}

void CBrenlowApp::OnOpenRecentFile(unsigned commandId) {
    if (!m_mainFrame)
        return;
    const int index = static_cast<int>(commandId - kFirstRecentFileCommand);
    const QString path = m_recentFiles[index];
    if (path.isEmpty())
        return;
    if (!m_mainFrame->OpenProjectFile(path)) {
        m_recentFiles.Remove(index);
        SaveRecentFileList();
    }
}

void CBrenlowApp::OnAppAbout() {
    CAboutDlg dialog(m_resources, m_mainFrame.get());
    dialog.DoModal();
}

void CBrenlowApp::OnFilePrintSetup() {
    m_printSetup.Run(m_mainFrame.get());
}

void CBrenlowApp::PreLoadState() {
    for (const int id : kContextMenuIds)
        m_contextMenus.AddMenu(kContextMenuName, id);
}

void CBrenlowApp::AddToRecentFileList(const QString& path) {
    m_recentFiles.Add(path);
    SaveRecentFileList();
}

QString CBrenlowApp::ProjectPathFromCommandLine(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (!arguments[i].isEmpty() && !arguments[i].startsWith(QLatin1Char('-')))
            return QFileInfo(arguments[i]).absoluteFilePath();
    }
    return QString();
}

std::unique_ptr<CMainFrame> CBrenlowApp::CreateMainFrame() {
    return std::make_unique<CMainFrame>();
}

bool CBrenlowApp::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_mainFrame.get())
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        return !LocalFiles(drag->mimeData()).isEmpty() && AcceptAsCopy(*drag);
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList files = LocalFiles(drop->mimeData());
        if (files.isEmpty() || !AcceptAsCopy(*drop))
            return false;
        for (const QString& file : files)
            OpenDocumentFile(file);
        return true;
    }
    case QEvent::Close:
        // Stored even when the frame then refuses to close.
        SaveWindowPlacement();
        return false;
    default:
        return false;
    }
}

bool CBrenlowApp::CreateConfigFileIfMissing() {
    ProfileFile config(ConfigIni::Path());
    if (config.Exists() || ConfigIni::WriteDefaults(config, ConfigIni::Writer::Startup))
        return true;
    PromptPort::MessageBox(kConfigNotCreatedText.arg(QDir::toNativeSeparators(config.Path())), MB_OK | MB_ICONERROR);
    return false;
}

void CBrenlowApp::LoadQtChineseTranslation() {
    // Without the translation Qt's standard dialogs stay English.
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator.get()))
        m_qtTranslator = std::move(translator);
}

void CBrenlowApp::RegisterDocTemplates() {
    m_ladderTemplate = AddDocTemplate(LadderTemplate::Classes(m_resources));
    AddDocTemplate(SymbolTableTemplate::Classes(m_resources));
    m_codeTemplate = AddDocTemplate(CodeTemplate::Classes(m_resources));
    m_usageTemplate = AddDocTemplate(UsageTemplate::Classes(m_resources));
}

CMultiDocTemplate* CBrenlowApp::AddDocTemplate(CMultiDocTemplate::Classes classes) {
    m_templates.push_back(std::make_unique<CMultiDocTemplate>(kDocTemplateResourceId, std::move(classes)));
    return m_templates.back().get();
}

void CBrenlowApp::RestoreWindowPlacement() {
    const QByteArray placement = m_registryKey->GetBinary(kPlacementSection, kPlacementEntry);
    if (!placement.isEmpty())
        m_mainFrame->restoreGeometry(placement);
    m_mainFrame->show();
}

void CBrenlowApp::SaveWindowPlacement() {
    if (m_registryKey)
        m_registryKey->WriteBinary(kPlacementSection, kPlacementEntry, m_mainFrame->saveGeometry());
}

void CBrenlowApp::SaveRecentFileList() {
    if (m_registryKey)
        m_recentFiles.WriteList(*m_registryKey);
}
