/*
 * Drives the program loader dialog. The constructor looks up the template's controls and wires the
 * start, browse and force-update controls. OnStart reads the link settings and then starts one
 * worker thread, which runs an upload or download road through a LoaderSession that uses this
 * dialog as its panel. The panel methods feed the road's status text, progress bar, force flag and
 * password prompt. When the road ends, the worker posts OnRoadFinished to the GUI thread, which
 * joins it and enables start again; until then IsRunning is true and CloseGuard swallows Enter,
 * Esc and close.
 */
#include "comm/dialogs/CProgLoaderDlg.h"

#include "comm/CCommConfig.h"
#include "comm/CreateTransport.h"
#include "comm/DownloadRoad.h"
#include "comm/LoaderSession.h"
#include "comm/LoaderStrings.h"
#include "comm/UploadRoad.h"
#include "comm/dialogs/CCommParaDlg.h"
#include "platform/GuiThread.h"
#include "platform/PromptPort.h"
#include "platform/ThreadStart.h"
#include "platform/WorkNotStarted.h"
#include "platform/widgets/CTextProgressCtrl.h"
#include "platform/widgets/ResourceLibrary.h"
#include "project/dialogs/CPasswordDlg.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Control ids in the dialog template; each is looked up by the constructor.
constexpr int kProgressId = 1246;
constexpr int kStartId = 1247;
constexpr int kForceUpdateId = 1248;
constexpr int kBrowseId = 1264;
constexpr int kPathDisplayId = 1304;

} // namespace

// Turns Enter, Esc and closing the window into the dialog's OK and Cancel while it is idle, and swallows them
// while a road runs.
class CProgLoaderDlg::CloseGuard : public QObject {
public:
    explicit CloseGuard(CProgLoaderDlg& owner) : m_owner(owner) {}

protected:
    // A close event is always ignored and consumed, so Qt never closes the window itself; OnCancel
    // closes it instead, and only while no worker is alive.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            event->ignore();
            if (!m_owner.IsRunning())
                m_owner.OnCancel();
            return true;
        }
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Esc gives OnCancel, Return and Enter give OnOK, and all three are eaten while a road
        // runs; any other key returns false and is handled as usual.
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (!m_owner.IsRunning())
                key == Qt::Key_Escape ? m_owner.OnCancel() : m_owner.OnOK();
            return true;
        }
        return false;
    }

private:
    CProgLoaderDlg& m_owner;
};

// The role picks template 240 or 206; the guard object is built with the members and installed on
// the template's dialog in the body.
CProgLoaderDlg::CProgLoaderDlg(ResourceLibrary& resources, std::unique_ptr<LoaderProjectPolicy> policy, QWidget* parent,
                               const CommTimings& timings, Role role)
    : m_resources(resources), m_role(role),
      m_template(resources, role == Role::TransferUtility ? kTransferUtilityTemplateId : kTemplateId, parent),
      m_policy(std::move(policy)), m_timings(timings), m_browseFilter(VariantTraits::Active().LoaderBrowseFilter),
      m_closeGuard(std::make_unique<CloseGuard>(*this)) {
    m_start = m_template.Control<QPushButton>(kStartId);
    m_forceUpdate = m_template.Control<QCheckBox>(kForceUpdateId);
    m_progress = m_template.Control<CTextProgressCtrl>(kProgressId);
    m_pathDisplay = m_template.Control<QLineEdit>(kPathDisplayId);
    m_pathDisplay->setReadOnly(true);

    QDialog* dialog = &m_template.Dialog();
    dialog->installEventFilter(m_closeGuard.get());
    // The program's window can be minimised like any other.
    if (m_role == Role::TransferUtility)
        dialog->setWindowFlag(Qt::WindowMinimizeButtonHint);
    // Enter must not press whichever button has the focus.
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        button->setAutoDefault(false);
    // The lambdas use the dialog as their context object, so Qt drops these connections when the
    // dialog is destroyed.
    QObject::connect(m_start, &QPushButton::clicked, dialog, [this] { OnStart(); });
    QObject::connect(m_template.Control<QPushButton>(kBrowseId), &QPushButton::clicked, dialog, [this] { OnBrowse(); });
    // m_force is atomic because IsForceChecked can be read by the road on the worker while the box
    // toggles on the GUI thread.
    QObject::connect(m_forceUpdate, &QCheckBox::toggled, dialog, [this](bool checked) { m_force = checked; });
}

// Joining in the body makes the worker end before members declared after m_worker, such as
// m_uploadedPath and m_closeGuard, are destroyed.
CProgLoaderDlg::~CProgLoaderDlg() {
    if (m_worker.joinable())
        m_worker.join();
}

// OnInitDialog runs before the modal loop, so the path text, button label and any package error
// are set up before the dialog shows.
int CProgLoaderDlg::DoModal() {
    OnInitDialog();
    return m_template.DoModal();
}

void CProgLoaderDlg::OnInitDialog() {
    m_pathDisplay->setText(m_packagePath);
    m_force = m_forceUpdate->isChecked();
    // An upload needs no package, so the button gets the upload label and the force box is hidden.
    if (m_mode == UploadMode) {
        m_start->setText(m_resources.LoadString(LoaderStrings::kUploadButton));
        m_forceUpdate->hide();
        return;
    }
    if (m_role == Role::MainProgramDialog)
        CheckPackageFile();
}

// The flag is read and cleared by OnRoadFinished once the worker has been joined.
void CProgLoaderDlg::RequestClose() {
    if (IsRunning())
        m_closeAfterRoad = true;
    else
        OnCancel();
}

// The path must name a regular file that opens for reading; the QFile closes when it leaves scope.
// On failure a modal error box shows over the dialog.
bool CProgLoaderDlg::CheckPackageFile() {
    QFile package(m_packagePath);
    if (QFileInfo(m_packagePath).isFile() && package.open(QIODevice::ReadOnly))
        return true;
    MessageBoxRequest request;
    request.text = m_resources.LoadString(LoaderStrings::kOpenFailed);
    request.caption = m_resources.LoadString(LoaderStrings::kProductName);
    request.style = MB_ICONERROR;
    request.parent = &m_template.Dialog();
    PromptPort::MessageBox(request);
    return false;
}

void CProgLoaderDlg::OnBrowse() {
    FileDialogRequest request;
    request.mode = FileDialogMode::Open;
    request.filter = m_browseFilter;
    request.parent = &m_template.Dialog();
    // An empty result means the user cancelled, and the old path stays.
    const QString chosen = PromptPort::ChooseFile(request);
    if (chosen.isEmpty())
        return;
    m_packagePath = chosen;
    if (m_role == Role::MainProgramDialog)
        CheckPackageFile();
    m_pathDisplay->setText(m_packagePath);
}

void CProgLoaderDlg::OnStart() {
    if (IsRunning())
        return;
    LoadCommConfig();
    // The road checks the whole package again before it opens a link.
    if (m_role == Role::TransferUtility && m_mode == DownloadMode && !CheckPackageFile())
        return;
    // The mode and path are copied into the lambda, so later changes on the GUI thread cannot
    // reach the running road. Posting OnRoadFinished is the only way the worker is joined, so
    // IsRunning stays true until that runs.
    m_worker = TryStartThread([this, mode = m_mode, path = m_packagePath] {
        RunRoad(mode, path);
        GuiThread::Post(&m_template.Dialog(), [this] { OnRoadFinished(); });
    });
    // A thread that did not start is not joinable; start stays enabled so the user can try again.
    if (!m_worker.joinable()) {
        ShowWorkNotStarted(m_resources.LoadString(LoaderStrings::kProductName));
        return;
    }
    m_start->setEnabled(false);
}

// When the saved link settings cannot be read, the communication settings dialog asks for them
// before the road starts.
void CProgLoaderDlg::LoadCommConfig() {
    CCommConfig settings;
    if (!settings.ReadCommConfig(CCommConfig::DefaultPath()))
        CCommParaDlg(m_resources, &m_template.Dialog()).DoModal();
}

// Only an upload produces a path. It is written here on the worker and read on the GUI thread
// after the join.
void CProgLoaderDlg::RunRoad(Mode mode, const QString& packagePath) {
    LoaderSession session(m_timings, *m_policy, *this);
    if (mode == UploadMode)
        m_uploadedPath = UploadRoad(session).Run();
    else
        DownloadRoad(session, packagePath).Run();
}

// Joining here on the GUI thread makes IsRunning false before any close. The main program's dialog
// always closes after a road. The transfer utility closes only when RequestClose arrived during
// the road, and exchange clears that request.
void CProgLoaderDlg::OnRoadFinished() {
    m_worker.join();
    m_start->setEnabled(true);
    if (m_role == Role::MainProgramDialog || std::exchange(m_closeAfterRoad, false))
        OnCancel();
}

// Every cancel resets the USB device before the dialog rejects.
void CProgLoaderDlg::OnCancel() {
    ResetUsbDevice();
    m_template.Dialog().reject();
}

void CProgLoaderDlg::OnOK() {
    m_template.Dialog().accept();
}

// This and the three progress methods below forward straight to the progress control, with no hop
// to the GUI thread, unlike AskUploadPassword.
void CProgLoaderDlg::SetStatusText(const QString& text) {
    m_progress->SetWindowText(text);
}

void CProgLoaderDlg::SetRange(int lower, int upper) {
    m_progress->SetRange(lower, upper);
}

void CProgLoaderDlg::SetPos(int position) {
    m_progress->SetPos(position);
}

void CProgLoaderDlg::StepIt() {
    m_progress->StepIt();
}

// Send blocks the calling thread until the password dialog has closed on the GUI thread; any
// result other than IDOK gives no password.
std::optional<QString> CProgLoaderDlg::AskUploadPassword() {
    return GuiThread::Send([this]() -> std::optional<QString> {
        CPasswordDlg prompt(m_resources, &m_template.Dialog());
        if (prompt.DoModal() != IDOK)
            return std::nullopt;
        return prompt.GetPassword();
    });
}

QWidget* CProgLoaderDlg::PromptParent() {
    return &m_template.Dialog();
}
