/*
 * Holds the link turn from a successful Open until the end of Transfer. Transfer works only after
 * that Open, and it discards the transfer and ends the turn whatever the outcome.
 */
#include "comm/dialogs/UserDataRun.h"

#include "comm/dialogs/CPLCUsrDataRWDlg.h"
#include "comm/dialogs/OffGuiWork.h"
#include "platform/PromptPort.h"
#include "platform/WorkNotStarted.h"

UserDataRun::UserDataRun(ResourceLibrary& resources, CPlcMonitor* monitor, const CommTimings& timings)
    : m_resources(resources), m_monitor(monitor), m_timings(timings) {}

UserDataRun::~UserDataRun() = default;

bool UserDataRun::Open(std::vector<UserDataElement> elements, const UserDataTransfer::LinkFailure& failure) {
    CCommConfig settings;
    // Settings are read on the GUI thread before the worker opens the link with them.
    settings.LoadCommSettings();
    m_turn = LinkTurn::Take(m_monitor, LinkTurn::Monitor::Stop);
    if (!m_turn.Granted())
        return false;
    auto transfer = std::make_unique<UserDataTransfer>(std::move(elements), m_timings);
    bool opened = false;
    // The lambda captures by reference; Run returns only after the work ends, so transfer and
    // opened are still alive. If no thread starts, opened stays false.
    if (!OffGuiWork::Run([&] { opened = transfer->Open(settings, failure); }))
        ShowWorkNotStarted();
    if (opened)
        m_transfer = std::move(transfer);
    else
        m_turn.End();
    return opened;
}

bool UserDataRun::Transfer(const Texts& texts, const UserDataTransfer::ElementStep& step,
                           const std::function<void()>& finish, QWidget* parent) {
    if (!m_transfer)
        return false;
    UserDataTransfer& transfer = *m_transfer;
    CPLCUsrDataRWDlg box(m_resources, PromptPort::LoadString(texts.caption), parent);
    const bool ran = box.Run(transfer, [&] {
        transfer.Run(step);
        if (finish)
            finish();
        // Closed on the worker after finish, so the link is shut before the box returns.
        transfer.Close();
    });
    if (!ran) {
        // The box never ran the work, so the link is still open and is closed here.
        transfer.Close();
        ShowWorkNotStarted();
    }
    const bool succeeded = ran && !transfer.Failed();
    // Released before the turn ends; IsOpen is now false, so another Transfer needs a fresh Open.
    m_transfer.reset();
    if (succeeded)
        m_turn.RestartMonitorAfter();
    m_turn.End();
    if (!succeeded)
        return false;
    PromptPort::MessageBox(texts.done);
    return true;
}
