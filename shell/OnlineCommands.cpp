/*
 * Runs the frame's PLC run, stop and monitoring commands and answers the monitor's events. A
 * started monitor starts a periodic refresh of the ladder views and the watch window, and a failed
 * start blocks another start for a pause. The status bar shows the link state and a waiting
 * message. The commands are enabled from whether a project is loaded and from the monitor's state.
 * This object is the monitor's event receiver for its lifetime.
 */
#include "shell/OnlineCommands.h"

#include "comm/CPlcMonitor.h"
#include "comm/watchbar/CWatchBar.h"
#include "platform/CommandTarget.h"
#include "platform/widgets/ResourceLibrary.h"
#include "project/CProjectManager.h"
#include "shell/CMainFrame.h"
#include "shell/CMainStatusBar.h"
#include "shell/COutputList.h"
#include "shell/COutputViewBar.h"

#include <QGuiApplication>

namespace {

// Pane 1 for each monitor state: its string and background.
struct PaneLook {
    int textId;
    COLORREF background;
};
constexpr COLORREF kOfflineBackground = 0xD8E9EC;
constexpr COLORREF kOnlineBackground = 0x00FF00;
// The message pane while the window waits for the monitor's request under way.
constexpr int kWaitingForLinkText = 975;
constexpr int kMessagePane = 0;
// The order must match the state numbers MonitorState receives; any state outside the table leaves
// the pane as it is.
constexpr PaneLook kPaneLooks[] = {
    {586, kOfflineBackground}, // not monitoring: "离线"
    {602, kOnlineBackground},  // PLC running: "运行"
    {603, kOnlineBackground},  // PLC stopped: "停止"
    {494, kOnlineBackground},  // PLC error: "错误"
};

} // namespace

OnlineCommands::OnlineCommands(CMainFrame& frame, CProjectManager& document, const ResourceLibrary& resources)
    : m_frame(frame), m_document(document), m_resources(resources) {
    m_refresh.setInterval(kRefreshPeriodMs);
    connect(&m_refresh, &QTimer::timeout, this, &OnlineCommands::OnTimer);
    m_startPause.setSingleShot(true);
    m_startPause.setInterval(kStartFailedPauseMs);
    // Only a CPlcMonitor gets this object as its receiver; the destructor clears it, so no event
    // reaches a destroyed object.
    if (CPlcMonitor* monitor = Monitor())
        monitor->SetEvents(this);
}

OnlineCommands::~OnlineCommands() {
    if (CPlcMonitor* monitor = Monitor())
        monitor->SetEvents(nullptr);
}

void OnlineCommands::Map(CCmdTarget& target) {
    target.MapCommand(kRunPlc, [this] { OnRunPlc(); });
    target.MapCommand(kStopPlc, [this] { OnStopPlc(); });
    target.MapCommand(kStartMonitor, [this] { OnStartMonitor(); });
    target.MapCommand(kStopMonitor, [this] { OnStopMonitor(); });
    // Shared by all four update handlers: every command is disabled while no project is loaded.
    const auto loaded = [this] { return m_frame.IsProjectLoaded(); };
    target.MapUpdate(kRunPlc, [loaded](CCmdUI& ui) { ui.Enable(loaded()); });
    target.MapUpdate(kStopPlc, [loaded](CCmdUI& ui) { ui.Enable(loaded()); });
    target.MapUpdate(kStartMonitor, [this, loaded](CCmdUI& ui) {
        const CPlcMonitor* monitor = Monitor();
        // Start stays disabled while monitoring runs, while a start is under way and during the
        // single-shot pause after a failed start, so no second start is asked before the first is
        // answered.
        ui.Enable(loaded() && !IsMonitorRunning() && !(monitor && monitor->IsStarting()) && !m_startPause.isActive());
    });
    target.MapUpdate(kStopMonitor, [this, loaded](CCmdUI& ui) { ui.Enable(loaded() && IsMonitorRunning()); });
}

CPlcMonitor* OnlineCommands::Monitor() const {
    // Null when the document has no monitor or its monitor is not a CPlcMonitor.
    return dynamic_cast<CPlcMonitor*>(m_document.GetMonitor());
}

bool OnlineCommands::IsMonitorRunning() const {
    const CPlcMonitor* monitor = Monitor();
    return monitor != nullptr && monitor->IsRunning();
}

void OnlineCommands::OnRunPlc() {
    SendPlcOrder(true);
}

void OnlineCommands::OnStopPlc() {
    SendPlcOrder(false);
}

void OnlineCommands::SendPlcOrder(bool run) {
    // The monitor carries the order out between two of its requests.
    if (CPlcMonitor* monitor = Monitor())
        run ? monitor->RunPlc() : monitor->StopPlc();
}

void OnlineCommands::PlcCommandDone(bool done) {
    Q_UNUSED(done);
    // The outcome is not checked; the frame is only repainted to show the new state.
    m_frame.update();
}

void OnlineCommands::OnStartMonitor() {
    CPlcMonitor* monitor = Monitor();
    // A start already under way is not asked again.
    if (monitor != nullptr && !monitor->IsStarting())
        monitor->StartMonitor();
}

void OnlineCommands::MonitorStarted(bool started) {
    if (!started) {
        // A failed start does not start the refresh; the pause only keeps the start command
        // disabled until it runs out.
        m_startPause.start();
        return;
    }
    m_refresh.start();
}

void OnlineCommands::OnStopMonitor() {
    if (CPlcMonitor* monitor = Monitor())
        monitor->StopMonitor();
    // The refresh stops even when there is no monitor to stop.
    ShowMonitoringStopped();
}

void OnlineCommands::ShowMonitoringStopped() {
    m_refresh.stop();
}

void OnlineCommands::WaitingForLink(bool waiting) {
    CMainStatusBar* status = m_frame.GetStatusBar();
    // Counts nested waits: only the first saves the message pane and sets the wait cursor, and
    // only the last matching end restores both. Example: true, true, false leave the count at 1
    // with the cursor still waiting; another false restores it. A false at count 0 is ignored.
    if (waiting && m_linkWaits++ == 0) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        if (status != nullptr) {
            m_messageBeforeWait = status->GetPaneText(kMessagePane);
            status->SetPaneText(kMessagePane, m_resources.LoadString(kWaitingForLinkText));
        }
    } else if (!waiting && m_linkWaits > 0 && --m_linkWaits == 0) {
        QGuiApplication::restoreOverrideCursor();
        if (status != nullptr)
            status->SetPaneText(kMessagePane, m_messageBeforeWait);
    }
}

void OnlineCommands::OnTimer() {
    m_frame.InvalidateVisibleLadderViews();
    if (IsMonitorRunning() && m_frame.WatchBar() != nullptr)
        m_frame.WatchBar()->RefreshWatch();
}

void OnlineCommands::MonitorState(int state) {
    CMainStatusBar* status = m_frame.GetStatusBar();
    // States such as -1 or 4 change nothing.
    if (status == nullptr || state < 0 || state >= static_cast<int>(std::size(kPaneLooks)))
        return;
    const PaneLook& look = kPaneLooks[state];
    status->SetPaneText(CMainStatusBar::kLinkStatePane, m_resources.LoadString(look.textId));
    status->SetPaneBackgroundColor(CMainStatusBar::kLinkStatePane, look.background);
}

void OnlineCommands::MonitorLost(int state) {
    Q_UNUSED(state);
    // A lost link ends monitoring just as the stop command does.
    OnStopMonitor();
}

void OnlineCommands::PlcText(const QString& text, int byteLength) {
    Q_UNUSED(byteLength);
    COutputViewBar* output = m_frame.OutputBar();
    if (output == nullptr || text.isEmpty())
        return;
    COutputList& list = output->GetOutputList();
    // Repainting is held off during the appends and resumed afterwards.
    list.setUpdatesEnabled(false);
    const QStringList pieces = text.split(QLatin1Char('\n'));
    // Every piece but the last ended at a line feed; the last continues the line until a later text ends it.
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        output->AppendText(pieces[i], false);
        // Example: "ab\n\ncd" splits into "ab", "", "cd": "ab" is appended and its line ended, the
        // empty piece ends no line, and "cd" stays open.
        if (!pieces[i].isEmpty())
            output->AppendText(QString(), true);
    }
    // Text that ends in a line feed leaves an empty last piece here.
    output->AppendText(pieces.last(), false);
    list.setUpdatesEnabled(true);
}

void OnlineCommands::RefreshWatch() {
    if (m_frame.WatchBar() != nullptr)
        m_frame.WatchBar()->RefreshWatch();
}
