/*
 * The base dialog of the data tools. DoModal shows the template; OK checks the ranges, builds the
 * elements, lets the subclass Prepare, then opens the link with the dialog disabled, and accepts
 * only once it is open. DoModal then sees the open run and starts the transfer with the subclass's
 * Step and Finish. The transfer box is parented to the dialog's parent, since the dialog has
 * closed by then.
 */
#include "comm/dialogs/UserDataToolDlg.h"

#include "config/model/RetentiveRanges.h"
#include "platform/PromptPort.h"
#include "project/CProjectManager.h"

#include <QLineEdit>
#include <QPushButton>

UserDataToolDlg::UserDataToolDlg(const Layout& layout, ResourceLibrary& resources, CProjectManager& project,
                                 CPlcMonitor* monitor, QWidget* parent, const CommTimings& timings)
    : m_layout(layout), m_project(project), m_template(resources, layout.templateId, parent),
      m_run(resources, monitor, timings) {
    for (std::size_t i = 0; i < m_edits.size(); ++i)
        m_edits[i] = m_template.Control<QLineEdit>(layout.editIds[i]);
    QDialog& dialog = m_template.Dialog();
    QObject::connect(m_template.Control<QPushButton>(IDOK), &QPushButton::clicked, &dialog, [this] { OnOK(); });
    QObject::connect(m_template.Control<QPushButton>(IDCANCEL), &QPushButton::clicked, &dialog, &QDialog::reject);
}

UserDataToolDlg::~UserDataToolDlg() = default;

int UserDataToolDlg::DoModal() {
    OnInitDialog();
    m_template.DoModal();
    // Only a successful Open in OnOK leaves the run open; Cancel, closing, or every failed OK end
    // here.
    if (!m_run.IsOpen())
        return IDCANCEL;
    m_run.Transfer(
        m_layout.texts, [this](CQVCommTool& link, UserDataElement& element) { return Step(link, element); },
        [this] { Finish(); }, m_template.Dialog().parentWidget());
    return IDOK;
}

void UserDataToolDlg::OnInitDialog() {
    // The edits start from the retention ranges saved in the project's system config.
    const UserDataRangeValues values = RangeValues(RetentiveRanges::Load(m_project.GetSystemConfig().Block()));
    for (std::size_t i = 0; i < m_edits.size(); ++i)
        m_edits[i]->setText(QString::number(values[i]));
}

void UserDataToolDlg::OnOK() {
    UserDataRangeTexts texts;
    for (std::size_t i = 0; i < m_edits.size(); ++i)
        texts[i] = m_edits[i]->text();
    UserDataRangeValues values{};
    // A nonzero result is the text id of the refusal; the dialog stays open for correction.
    if (const int refusal = CheckUserDataRanges(texts, m_project.GetConfigCollection().AddrTypeTable, values)) {
        PromptPort::MessageBox(refusal);
        return;
    }
    std::vector<UserDataElement> elements = UserDataElements(values);
    if (!Prepare(elements))
        return;
    QDialog& dialog = m_template.Dialog();
    // Disabled while the link opens, and re-enabled whatever the result, so after a failed
    // connection the dialog can be used again.
    dialog.setEnabled(false);
    const bool opened = m_run.Open(std::move(elements), &UserDataTransfer::ShowToolLinkFailure);
    dialog.setEnabled(true);
    if (opened)
        dialog.accept();
}
