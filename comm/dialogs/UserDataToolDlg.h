#pragma once
#include "comm/UserDataRanges.h"
#include "comm/dialogs/UserDataRun.h"
#include "platform/widgets/TemplateDialog.h"

#include <array>

class CPlcMonitor;
class CProjectManager;
class QLineEdit;
class ResourceLibrary;

// What the PLC data read and clear tools share: ten range edits filled from the project's power-off retention
// ranges, the range check and element list on OK, and the run with the progress box. The dialog stays open while
// its link opens (disabled) and after a refusal or a failed connection; it closes once the link is open, and the
// transfer follows.
class UserDataToolDlg {
public:
    // The template, its range edits and the texts of the run.
    struct Layout {
        int templateId;
        // Edits in the order M start, M end, S start, S end, C16 start, C16 end, C32 start, C32 end, D start, D end.
        std::array<int, 2 * kUserDataAreaCount> editIds;
        UserDataRun::Texts texts;
    };

    // IDOK after a transfer ran (whatever its outcome), else IDCANCEL.
    int DoModal();

    virtual ~UserDataToolDlg();

protected:
    UserDataToolDlg(const Layout& layout, ResourceLibrary& resources, CProjectManager& project, CPlcMonitor* monitor,
                    QWidget* parent, const CommTimings& timings);

    // Before the link opens: false ends OK here with the dialog open.
    virtual bool Prepare(const std::vector<UserDataElement>& elements) = 0;
    // On the worker, per element: 0, or the failure text.
    virtual int Step(CQVCommTool& link, UserDataElement& element) = 0;
    // On the worker after the elements.
    virtual void Finish() {}

    QDialog& Dialog() const { return m_template.Dialog(); }

private:
    void OnInitDialog();
    void OnOK();

    Layout m_layout;
    CProjectManager& m_project;
    TemplateDialog m_template;
    std::array<QLineEdit*, 2 * kUserDataAreaCount> m_edits{};
    UserDataRun m_run;
};
