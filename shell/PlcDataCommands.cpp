/*
 * Binds the three PLC data command ids to their handlers. Reading and clearing each run a modal
 * dialog, while writing reads a CSV file here and passes its elements to a UserDataRun. The
 * monitor is looked up from the document on every command, and the same timings go to every dialog
 * and run.
 */
#include "shell/PlcDataCommands.h"

#include "comm/CPlcMonitor.h"
#include "comm/UserDataCsv.h"
#include "comm/dialogs/CPLCUsrDataClearDlg.h"
#include "comm/dialogs/CPLCUsrDataReadDlg.h"
#include "comm/dialogs/UserDataRun.h"
#include "platform/CommandTarget.h"
#include "platform/PromptPort.h"
#include "project/CProjectManager.h"
#include "shell/FrameLink.h"

namespace {

constexpr int kFileOpenFailedText = 726;
constexpr int kNoElementText = 835;
constexpr int kWriteFailedText = 839;
constexpr UserDataRun::Texts kWriteBackTexts{842, 834};

} // namespace

PlcDataCommands::PlcDataCommands(QWidget& frame, CProjectManager& document, ResourceLibrary& resources)
    : m_frame(frame), m_document(document), m_resources(resources) {}

void PlcDataCommands::Map(CCmdTarget& target) {
    target.MapCommand(kReadPlcUserData, [this] { OnReadPlcUserData(); });
    target.MapCommand(kWritePlcUserData, [this] { OnWritePlcUserData(); });
    target.MapCommand(kClearPlcUserData, [this] { OnClearPlcUserData(); });
}

CPlcMonitor* PlcDataCommands::Monitor() const {
    // Null when the document's monitor is not a CPlcMonitor; the dialogs and the run receive it as
    // it is.
    return dynamic_cast<CPlcMonitor*>(m_document.GetMonitor());
}

void PlcDataCommands::OnReadPlcUserData() {
    CPLCUsrDataReadDlg(m_resources, m_document, Monitor(), &m_frame, m_timings).DoModal();
}

void PlcDataCommands::OnClearPlcUserData() {
    CPLCUsrDataClearDlg(m_resources, m_document, Monitor(), &m_frame, m_timings).DoModal();
}

void PlcDataCommands::OnWritePlcUserData() {
    FileDialogRequest request;
    request.mode = FileDialogMode::Open;
    request.filter = QStringLiteral("Project File (*.csv)|*.csv||");
    const QString path = PromptPort::ChooseFile(request);
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return;
    std::vector<UserDataElement> elements;
    // Entries are checked against the configuration's address type table; on failure one message
    // is shown and nothing is written.
    if (!UserDataCsv::Read(path, m_document.GetConfigCollection().AddrTypeTable, elements)) {
        PromptPort::MessageBox(kFileOpenFailedText);
        return;
    }
    if (elements.empty()) {
        PromptPort::MessageBox(kNoElementText);
        return;
    }
    UserDataRun run(m_resources, Monitor(), m_timings);
    // Open takes the elements and a failure reporter; false means no transfer starts.
    if (!run.Open(std::move(elements), &FrameLink::ShowFailure))
        return;
    run.Transfer(
        kWriteBackTexts,
        [](CQVCommTool& link, UserDataElement& element) {
            // For each element: 0 when the Modbus write succeeds, otherwise the write-failed text
            // id for the run to report.
            return link.ModbusWrite(element.element) ? 0 : kWriteFailedText;
        },
        {}, &m_frame);
}
