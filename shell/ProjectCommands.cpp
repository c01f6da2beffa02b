#include "shell/ProjectCommands.h"

#include "codegen/CodeProjectExtension.h"
#include "ladder/CLogicProg.h"
#include "platform/CommandTarget.h"
#include "platform/ProgramFolder.h"
#include "platform/PromptPort.h"
#include "platform/widgets/OpenCellEditors.h"
#include "platform/widgets/ResourceLibrary.h"
#include "project/CProjectManager.h"
#include "project/dialogs/CProjectSettingDlg.h"
#include "shell/CMainFrame.h"
#include "shell/OnlineCommands.h"
#include "shell/ProjectCommandStrings.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

const QString kProjectFilter = QStringLiteral("Project File (*.szp)|*.szp||");
const QString kImportFilter = QStringLiteral("Project File (*.PMW)|*.PMW|All Files (*.*)|*.*||");
const QString kClosedTitle = QStringLiteral("Brenlow");

} // namespace

ProjectCommands::ProjectCommands(CMainFrame& frame, CProjectManager& document, ResourceLibrary& resources)
    : m_frame(frame), m_document(document), m_resources(resources) {}

void ProjectCommands::Map(CCmdTarget& target) {
    const auto whenIdle = [this](CCmdUI& ui) { ui.Enable(!IsBuildRunning()); };
    const auto whenLoaded = [this](CCmdUI& ui) { ui.Enable(m_frame.IsProjectLoaded() && !IsBuildRunning()); };
    const struct {
        unsigned id;
        std::function<void()> run;
        CCmdTarget::UpdateHandler update;
    } commands[] = {
        {kNewProject, [this] { OnNewProject(); }, whenIdle},
        {kOpenProject, [this] { OnOpenProject(); }, whenIdle},
        {kCloseProject, [this] { CloseProject(); }, whenLoaded},
        {kSaveProject, [this] { OnSaveProject(); }, whenLoaded},
        {kSaveProjectAs, [this] { OnSaveProjectAs(); }, whenLoaded},
        {kImportProject, [this] { OnImportProject(); }, whenIdle},
        {kProjectSettings, [this] { OnProjectSettings(); }, whenIdle},
        {kUserManual, [this] { OnUserManual(); }, [](CCmdUI&) {}},
    };
    for (const auto& command : commands) {
        target.MapCommand(command.id, command.run);
        target.MapUpdate(command.id, command.update);
    }
    // The framework's file commands run the project commands (the frame maps them).
    for (const unsigned id : {kFileNew, kFileOpen, kFileSave})
        target.MapUpdate(id, whenIdle);
}

bool ProjectCommands::IsBuildRunning() const {
    return m_document.IsBuildRunning();
}

bool ProjectCommands::IsProjectLoaded() const {
    CodeProjectExtension* code = m_frame.GetCodeExtension();
    return code != nullptr && !code->GetProgramUnits().GetUnits().IsEmpty();
}

bool ProjectCommands::CloseLoadedProject() {
    return !m_frame.IsProjectLoaded() || m_frame.CloseProject();
}

bool ProjectCommands::CloseProject(Unsaved unsaved) {
    // Whether or not a project is loaded: a monitor left running would keep polling with both of its commands
    // greyed.
    m_frame.GetOnlineCommands().OnStopMonitor();
    if (!m_frame.IsProjectLoaded())
        return false;
    // The build reads the project while it runs.
    if (IsBuildRunning()) {
        PromptPort::MessageBox(ProjectCommandStrings::kBuildRunning);
        return false;
    }
    // A cell still being typed into, in a window or a bar, is entered before the project counts its changes. The
    // monitor has stopped: a set value left in a watch grid is not sent.
    OpenCellEditors::CommitAll(m_frame);
    if (m_frame.AnyDocumentModified())
        m_document.SetModified();
    if (m_document.IsModified() && unsaved == Unsaved::Ask) {
        switch (PromptPort::MessageBox(ProjectCommandStrings::kSaveChanges, MB_YESNOCANCEL)) {
        case IDYES:
            // A save that did not happen keeps the project, as Cancel does.
            if (!OnSaveProject())
                return false;
            break;
        case IDNO:
            break;
        default:
            return false;
        }
    }
    m_frame.CloseAllDocuments();
    m_frame.ResetWatch();
    m_document.CloseProject();
    m_frame.RebuildProjectTree(false);
    // Whichever command closed it, the frame shows no project until one takes its place.
    SetTitle(kClosedTitle);
    return true;
}

bool ProjectCommands::OpenProjectFile(const QString& path) {
    m_frame.ApplyLook();
    if (!CloseLoadedProject())
        return true;
    // Reading replaces the watch tables.
    m_frame.ResetWatch();
    if (!m_document.ReadProjectFile(path))
        return false;
    m_document.SetPath(path);
    if (!m_frame.IsProjectLoaded()) {
        // A file without units is no project to show.
        m_document.CloseProject();
        PromptPort::MessageBox(ProjectCommandStrings::kOpenFailed);
        return false;
    }
    m_frame.AddToRecentFileList(path);
    ShowProject();
    return true;
}

void ProjectCommands::ShowProject() {
    SetTitle(m_document.GetName());
    // A first unit that does not open (protected, or no window) leaves the project shown without its window.
    CLogicProg* first = m_frame.GetCodeExtension()->GetProgramUnits().GetUnits().GetHead();
    if (first->GetProtected() == 0)
        m_frame.OpenProgramUnit(first);
    m_frame.RebuildProjectTree(false);
    m_frame.LoadWatchLists();
}

void ProjectCommands::SetTitle(const QString& title) {
    m_frame.setWindowTitle(title);
}

void ProjectCommands::OnNewProject() {
    m_frame.EndSymbolTableEdits();
    m_frame.ApplyLook();
    if (!CloseLoadedProject())
        return;
    m_frame.ResetWatch();
    if (!m_document.NewProject())
        return;
    ShowProject();
}

void ProjectCommands::OnOpenProject() {
    if (!CloseLoadedProject())
        return;
    const QString path = ChooseProjectFile(false);
    if (!path.isEmpty())
        m_frame.OpenProjectFile(path);
}

QString ProjectCommands::ChooseProjectFile(bool save) {
    FileDialogRequest request;
    request.mode = save ? FileDialogMode::Save : FileDialogMode::Open;
    request.filter = kProjectFilter;
    request.overwritePrompt = save;
    request.parent = &m_frame;
    return PromptPort::ChooseFile(request);
}

bool ProjectCommands::OnSaveProject() {
    // The framework's save command is always enabled; without a project there is nothing to write.
    if (!m_frame.IsProjectLoaded() || m_document.GetName().isEmpty() || IsBuildRunning())
        return false;
    QString path = m_document.GetPath();
    if (path.isEmpty())
        path = ChooseProjectFile(true);
    return !path.isEmpty() && SaveProjectToFile(path);
}

void ProjectCommands::OnSaveProjectAs() {
    if (!m_frame.IsProjectLoaded())
        return;
    const QString path = ChooseProjectFile(true);
    if (!path.isEmpty())
        SaveProjectToFile(path);
}

QString ProjectCommands::ProjectFilePath(const QString& path) {
    if (path.endsWith(QStringLiteral(".bl")))
        return path.chopped(3) + QStringLiteral(".szp");
    if (!path.endsWith(QStringLiteral(".szp")))
        return path + QStringLiteral(".szp");
    return path;
}

bool ProjectCommands::SaveProjectToFile(const QString& path) {
    const QString file = ProjectFilePath(path);
    const QString oldName = m_document.GetName();
    const QString oldPath = m_document.GetPath();
    m_document.SetName(QFileInfo(file).fileName());
    m_frame.EndSymbolTableEdits();
    if (!m_document.WriteProjectFile(file)) {
        m_document.SetName(oldName);
        m_document.SetPath(oldPath);
        PromptPort::MessageBox(
            m_resources.LoadString(ProjectCommandStrings::kSaveFailed).arg(QDir::toNativeSeparators(file)),
            MB_OK | MB_ICONERROR);
        return false;
    }
    m_frame.AddToRecentFileList(file);
    m_frame.SetProjectTreeRootText(m_document.GetName());
    SetTitle(m_document.GetName());
    return true;
}

void ProjectCommands::OnImportProject() {
    if (!CloseLoadedProject())
        return;
    FileDialogRequest request;
    request.filter = kImportFilter;
    request.parent = &m_frame;
    const QString path = PromptPort::ChooseFile(request);
    if (path.isEmpty())
        return;
    // Listings are text in any letter case; only PMW projects need the converter.
    const bool listing = QFileInfo(path).suffix().compare(QStringLiteral("lst"), Qt::CaseInsensitive) == 0;
    ImportFile(path, listing ? ImportKind::IlText : ImportKind::PmwProject);
}

void ProjectCommands::ImportFile(const QString& path, ImportKind kind) {
    if (!CloseLoadedProject())
        return;
    CDeviceTypeCollection& catalog = m_document.GetDeviceTypes();
    catalog.LoadDeviceTypes();
    CDeviceType* model = m_frame.ChooseDeviceType(catalog, m_document.GetCurrentModel());
    if (model == nullptr)
        return;
    m_document.SetCurrentModel(model);
    m_frame.ResetWatch();
    using Result = CProjectManager::ImportResult;
    const Result result =
        kind == ImportKind::IlText ? m_document.ImportIlText(path) : m_document.ImportPmwProject(path);
    if (result != Result::Imported) {
        m_document.SetCurrentModel(nullptr);
        if (result == Result::ListingTooLarge)
            PromptPort::MessageBox(m_resources.LoadString(ProjectCommandStrings::kListingTooLarge)
                                       .arg(CProjectManager::kLargestIlListing >> 20));
        else
            PromptPort::MessageBox(kind == ImportKind::IlText ? ProjectCommandStrings::kIlImportFailed
                                                              : ProjectCommandStrings::kPmwImportFailed);
        return;
    }
    // An imported project is not saved anywhere yet.
    m_document.SetModified();
    ShowProject();
}

void ProjectCommands::OnProjectSettings() {
    CProjectSettingDlg dialog(m_resources, m_document.GetSetting(), !m_document.GetPath().isEmpty(), &m_frame);
    if (dialog.DoModal() != IDOK)
        return;
    static_cast<ProjectSettingValues&>(m_document.GetSetting()) = dialog.GetProjectSetting();
    m_document.SetModified();
}

void ProjectCommands::OnUserManual() {
    // The help id cannot choose a page of a PDF viewer; the manual opens at its start.
    const QString relative =
        m_resources.LoadString(ProjectCommandStrings::kManualPath).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString path = QDir(ProgramFolder::Path()).filePath(relative);
    if (!QFileInfo(path).isFile()) {
        PromptPort::MessageBox(
            m_resources.LoadString(ProjectCommandStrings::kManualMissing).arg(QDir::toNativeSeparators(path)),
            MB_OK | MB_ICONWARNING);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
