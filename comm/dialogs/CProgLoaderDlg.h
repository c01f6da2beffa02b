#pragma once
#include "comm/CommTimings.h"
#include "comm/LoaderPanel.h"
#include "comm/LoaderProjectPolicy.h"
#include "platform/widgets/TemplateDialog.h"

#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class CTextProgressCtrl;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QThread;
class ResourceLibrary;

// The program loader (template 206): sends a download package to the PLC (mode 0) or fetches the project a
// PLC keeps (mode 1). Each press of the start button runs one road on a worker thread of its own, which reaches
// the user through the prompt port and this dialog's status line and bar; the dialog then closes. While a road
// runs, Enter, Esc and closing the window are refused, so the dialog outlives its worker.
class CProgLoaderDlg : private LoaderPanel {
public:
    static constexpr int kTemplateId = 206;
    enum Mode { DownloadMode = 0, UploadMode = 1 };

    // `timings` are the link timings of the program's build.
    CProgLoaderDlg(ResourceLibrary& resources, std::unique_ptr<LoaderProjectPolicy> policy, QWidget* parent = nullptr,
                   const CommTimings& timings = CommTimings{});
    ~CProgLoaderDlg() override;

    void SetMode(Mode mode) { m_mode = mode; }
    void SetPackagePath(const QString& path) { m_packagePath = path; }
    // Receives the path of an uploaded project the user wants opened, on the GUI thread after the dialog closed.
    void SetOpenUploadedProject(std::function<void(const QString&)> open) { m_openUploaded = std::move(open); }

    // IDOK or IDCANCEL.
    int DoModal();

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
    bool IsRunning() const { return m_worker != nullptr; }

    void SetStatusText(const QString& text) override;
    void SetRange(int lower, int upper) override;
    void SetPos(int position) override;
    void StepIt() override;
    bool IsForceChecked() override { return m_force.load(); }
    std::optional<QString> AskUploadPassword() override;
    QWidget* PromptParent() override;

    class CloseGuard;

    ResourceLibrary& m_resources;
    TemplateDialog m_template;
    std::unique_ptr<LoaderProjectPolicy> m_policy;
    CommTimings m_timings;
    QPushButton* m_start;
    QCheckBox* m_forceUpdate;
    CTextProgressCtrl* m_progress;
    QLineEdit* m_pathDisplay;
    QString m_packagePath;
    Mode m_mode = DownloadMode;
    std::atomic<bool> m_force{false};
    QThread* m_worker = nullptr;
    // Written by the worker, read after it has ended.
    QString m_uploadedPath;
    std::function<void(const QString&)> m_openUploaded;
    std::unique_ptr<CloseGuard> m_closeGuard;
};
