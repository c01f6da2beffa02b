#include "shell/ProgramApp.h"

#include "config/model/ConfigIni.h"
#include "platform/GuiThread.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramFolder.h"
#include "platform/PromptPort.h"
#include "platform/RegistryKey.h"
#include "platform/ResourceImages.h"
#include "shell/CodeTemplate.h"
#include "shell/InterfaceLanguage.h"
#include "shell/LadderTemplate.h"
#include "shell/SymbolTableTemplate.h"
#include "shell/TerminationSignal.h"
#include "shell/usage/UsageTemplate.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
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
// How often a termination request looks again whether the program can end.
constexpr std::chrono::milliseconds kTerminationRetry{50};

// A menu or a modal window, which waits for the user in an event loop of its own.
QWidget* WaitingWindow() {
    QWidget* popup = QApplication::activePopupWidget();
    return popup ? popup : QApplication::activeModalWidget();
}

} // namespace

ProgramApp::ProgramApp(QString registryBaseFolder) : m_registryBaseFolder(std::move(registryBaseFolder)) {}

ProgramApp::~ProgramApp() {
    ProgramApp::ExitInstance();
}

// Qt's widgets need neither the common-control classes nor OLE to be initialised, and the component pack's
// context-menu, keyboard and tooltip managers have their counterparts in Qt itself, so those steps have
// nothing to do here. Registering the project file type with the desktop belongs to installation.
bool ProgramApp::InitInstance(const QStringList& arguments) {
    return InitSharedSteps() && InitMainWindow(arguments);
}

bool ProgramApp::InitSharedSteps() {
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

int ProgramApp::ExitInstance() {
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

int ProgramApp::Run() {
    const TerminationSignal termination;
    connect(&termination, &TerminationSignal::Received, this, [this] { EndOnRequest(); });
    if (!InitInstance(QCoreApplication::arguments())) {
        ExitInstance();
        return 1;
    }
    m_exitCode = RunMainWindow();
    // Workers still sending to the GUI thread while shutdown waits for them get their answer at once.
    GuiThread::Shutdown();
    return ExitInstance();
}

void ProgramApp::EndOnRequest() {
    // A termination request waits for no answer: a menu or a window that waits for one is closed as Escape closes
    // it, one at a time, each returning to the code that opened it. A window busy with work that must end first
    // (a download) refuses, and is asked again.
    if (QWidget* waiting = WaitingWindow(); waiting && waiting != ModalProgramWindow())
        waiting->close();
    else if (OnTerminationRequest())
        return;
    QTimer::singleShot(kTerminationRetry, this, [this] { EndOnRequest(); });
}

bool ProgramApp::CreateConfigFileIfMissing() {
    ProfileFile config(ConfigIni::Path());
    if (config.Exists() || ConfigIni::WriteDefaults(config, ConfigIni::Writer::Startup))
        return true;
    PromptPort::MessageBox(kConfigNotCreatedText.arg(QDir::toNativeSeparators(config.Path())), MB_OK | MB_ICONERROR);
    return false;
}

void ProgramApp::LoadQtChineseTranslation() {
    // Without the translation Qt's standard dialogs stay English.
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator.get()))
        m_qtTranslator = std::move(translator);
}

void ProgramApp::RegisterDocTemplates() {
    m_ladderTemplate = AddDocTemplate(LadderTemplate::Classes(m_resources));
    AddDocTemplate(SymbolTableTemplate::Classes(m_resources));
    m_codeTemplate = AddDocTemplate(CodeTemplate::Classes(m_resources));
    m_usageTemplate = AddDocTemplate(UsageTemplate::Classes(m_resources));
}

CMultiDocTemplate* ProgramApp::AddDocTemplate(CMultiDocTemplate::Classes classes) {
    m_templates.push_back(std::make_unique<CMultiDocTemplate>(kDocTemplateResourceId, std::move(classes)));
    return m_templates.back().get();
}
