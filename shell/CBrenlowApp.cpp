#include "shell/CBrenlowApp.h"

#include "platform/RegistryKey.h"
#include "project/CProjectManager.h"
#include "shell/CAboutDlg.h"
#include "shell/CMainFrame.h"

#include <QApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {

const QString kPlacementSection = QStringLiteral("Settings/MainFrame");
const QString kPlacementEntry = QStringLiteral("WindowPlacement");
const QString kContextMenuName = QStringLiteral("My menu");
constexpr int kContextMenuIds[] = {130, 202, 132, 32920, 198, 201, 207, 208, 209, 242};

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

CBrenlowApp::CBrenlowApp(QString registryBaseFolder) : ProgramApp(std::move(registryBaseFolder)) {
    MapCommand(kAboutCommand, [this] { OnAppAbout(); });
    MapCommand(PrintSetup::kCommandId, [this] { OnFilePrintSetup(); });
    MapCommandRange(kFirstRecentFileCommand, kLastRecentFileCommand, [this](unsigned id) { OnOpenRecentFile(id); });
    // The entry of an empty list stands greyed in the menu.
    MapUpdate(kFirstRecentFileCommand, [this](CCmdUI& ui) { ui.Enable(GetRecentFileList().GetSize() > 0); });
}

CBrenlowApp::~CBrenlowApp() {
    ExitInstance();
}

bool CBrenlowApp::InitMainWindow(const QStringList& arguments) {
    m_mainFrame = CreateMainFrame();
    m_mainFrame->SetContext({this, GetRegistryKey(), GetLanguageCommandId(), &GetRecentFileList(), 0,
                             &GetDocTemplates(), [this](const QString& path) { AddToRecentFileList(path); }});
    if (!m_mainFrame->LoadFrame(kMainFrameResourceId, GetResources())) {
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
    return ProgramApp::ExitInstance();
}

int CBrenlowApp::RunMainWindow() {
    // A termination request may have closed the frame during start-up already.
    return m_mainFrame->isVisible() ? QApplication::exec() : 0;
}

bool CBrenlowApp::OnTerminationRequest() {
    // The frame closes once it is up and no build reads the project: a build is stopped at its next step, its tool
    // ended. A save under way has ended by then, as the request comes only between events.
    if (!m_mainFrame) {
        QCoreApplication::quit();
        return true;
    }
    CProjectManager& document = m_mainFrame->GetDocument();
    if (document.IsBuildRunning()) {
        document.StopBuild();
        return false;
    }
    return m_mainFrame->isVisible() && m_mainFrame->CloseDroppingChanges();
}

void CBrenlowApp::OpenDocumentFile(const QString& path) {
    if (m_mainFrame)
        m_mainFrame->OpenProjectFile(path);
}

void CBrenlowApp::OnOpenRecentFile(unsigned commandId) {
    if (!m_mainFrame)
        return;
    const int index = static_cast<int>(commandId - kFirstRecentFileCommand);
    const QString path = GetRecentFileList()[index];
    if (path.isEmpty())
        return;
    if (!m_mainFrame->OpenProjectFile(path)) {
        RecentFiles().Remove(index);
        SaveRecentFileList();
    }
}

void CBrenlowApp::OnAppAbout() {
    CAboutDlg dialog(GetResources(), m_mainFrame.get());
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
    RecentFiles().Add(path);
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

void CBrenlowApp::RestoreWindowPlacement() {
    const QByteArray placement = GetRegistryKey()->GetBinary(kPlacementSection, kPlacementEntry);
    if (!placement.isEmpty())
        m_mainFrame->restoreGeometry(placement);
    m_mainFrame->show();
}

void CBrenlowApp::SaveWindowPlacement() {
    if (RegistryKey* key = GetRegistryKey())
        key->WriteBinary(kPlacementSection, kPlacementEntry, m_mainFrame->saveGeometry());
}

void CBrenlowApp::SaveRecentFileList() {
    if (RegistryKey* key = GetRegistryKey())
        GetRecentFileList().WriteList(*key);
}
