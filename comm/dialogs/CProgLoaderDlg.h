#pragma once
#include "comm/CommTimings.h"
#include "comm/LoaderPanel.h"
#include "comm/LoaderProjectPolicy.h"
#include "platform/widgets/TemplateDialog.h"

#include <QString>
#include <atomic>
#include <memory>
#include <thread>

class CTextProgressCtrl;
class QCheckBox;
class QLineEdit;
class QPushButton;
class ResourceLibrary;

// The program loader: sends a download package to the PLC (mode 0) or fetches the project a PLC keeps (mode 1).
// Each press of the start button runs one road on a worker thread of its own, which reaches the user through the
// prompt port and this dialog's status line and bar; when no thread can be started, the road's message for a link
// that does not open shows and the dialog stays as it was. In the main program (template 206) the dialog then closes;
// as the transfer utility's only window (template 240) it stays open for the next PLC. While a road runs, Enter,
// Esc and closing the window are refused, so the dialog outlives its worker.
class CProgLoaderDlg : private LoaderPanel {
public:
    static constexpr int kTemplateId = 206;
    static constexpr int kTransferUtilityTemplateId = 240;
    enum Mode { DownloadMode = 0, UploadMode = 1 };
    enum class Role {
        MainProgramDialog, // checks the package when it opens and on browsing; closes after its road
        TransferUtility,   // checks the package on start only; stays open after each road
    };

    // `timings` are the link timings of the program's build.
    CProgLoaderDlg(ResourceLibrary& resources, std::unique_ptr<LoaderProjectPolicy> policy, QWidget* parent = nullptr,
                   const CommTimings& timings = CommTimings{}, Role role = Role::MainProgramDialog);
    ~CProgLoaderDlg() override;

    void SetMode(Mode mode) { m_mode = mode; }
    void SetPackagePath(const QString& path) { m_packagePath = path; }
    // After the dialog has closed: the path of the project its upload saved and the user wants opened; empty when
    // there is none.
    const QString& UploadedProjectPath() const { return m_uploadedPath; }

    // IDOK or IDCANCEL.
    int DoModal();
    // Closes the dialog as Cancel does; while a road runs, as soon as it has ended.
    void RequestClose();
    QDialog& Dialog() { return m_template.Dialog(); }

private:
    void OnInitDialog();
    void OnBrowse();
    void OnStart();
    void LoadCommConfig();
    void OnRoadFinished();
    // The dialog's Cancel, which Esc and closing the window also give: resets the PLC's USB device, then closes.
    void OnCancel();
    void OnOK();
    // Whether the file of the package path can be opened; message 726 when not.
    bool CheckPackageFile();
    // Runs on the worker thread.
    void RunRoad(Mode mode, const QString& packagePath);
    bool IsRunning() const { return m_worker.joinable(); }

    void SetStatusText(const QString& text) override;
    void SetRange(int lower, int upper) override;
    void SetPos(int position) override;
    void StepIt() override;
    bool IsForceChecked() override { return m_force.load(); }
    std::optional<QString> AskUploadPassword() override;
    QWidget* PromptParent() override;

    class CloseGuard;

    ResourceLibrary& m_resources;
    Role m_role;
    TemplateDialog m_template;
    std::unique_ptr<LoaderProjectPolicy> m_policy;
    CommTimings m_timings;
    QPushButton* m_start;
    QCheckBox* m_forceUpdate;
    CTextProgressCtrl* m_progress;
    QLineEdit* m_pathDisplay;
    QString m_packagePath;
    QString m_browseFilter;
    Mode m_mode = DownloadMode;
    std::atomic<bool> m_force{false};
    std::jthread m_worker;
    bool m_closeAfterRoad = false;
    // Written by the worker, read after it has ended.
    QString m_uploadedPath;
    std::unique_ptr<CloseGuard> m_closeGuard;
};
