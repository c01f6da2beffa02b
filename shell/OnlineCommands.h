#pragma once
#include "comm/MonitorEvents.h"

#include <QObject>
#include <QTimer>

class CCmdTarget;
class CMainFrame;
class CPlcMonitor;
class CProjectManager;
class ResourceLibrary;

// The main frame's online commands: run and stop the PLC, start and stop monitoring, with their enable rules;
// and the frame's side of the monitor: status pane 1 follows the monitor's state, a lost link stops monitoring,
// the PLC's text continues the output's last line, and while monitoring the visible ladder views and the watch
// bar are refreshed every 20 ms (the frame's timer 123). Nothing here waits on a PLC link longer than one request:
// stopping the monitor waits for the request under way, with a wait cursor and a status-bar text while it does;
// the monitor's other calls return at once and their answers arrive as the events below.
class OnlineCommands : public QObject, public MonitorEvents {
    Q_OBJECT
public:
    enum Command : unsigned {
        kRunPlc = 32874,
        kStopPlc = 32876,
        kStartMonitor = 32962,
        kStopMonitor = 32963,
    };
    static constexpr int kRefreshPeriodMs = 20;
    // After a failed start, starting again is held off this long.
    static constexpr int kStartFailedPauseMs = 100;

    OnlineCommands(CMainFrame& frame, CProjectManager& document, const ResourceLibrary& resources);
    ~OnlineCommands() override;

    void Map(CCmdTarget& target);

    void OnRunPlc();
    void OnStopPlc();
    void OnStartMonitor();
    void OnStopMonitor();
    // What the frame does once monitoring has stopped: the refresh timer stops. The ladder windows in sight lay
    // out and paint without values by themselves, monitoring being an input of their layout.
    void ShowMonitoringStopped();
    // What timer 123 does each period.
    void OnTimer();
    bool IsRefreshTimerActive() const { return m_refresh.isActive(); }
    bool IsMonitorRunning() const;

    void MonitorState(int state) override;
    void MonitorLost(int state) override;
    void PlcText(const QString& text, int byteLength) override;
    void RefreshWatch() override;
    void MonitorStarted(bool started) override;
    void PlcCommandDone(bool done) override;
    void WaitingForLink(bool waiting) override;

private:
    CPlcMonitor* Monitor() const;
    void SendPlcOrder(bool run);

    CMainFrame& m_frame;
    CProjectManager& m_document;
    const ResourceLibrary& m_resources;
    QTimer m_refresh;
    QTimer m_startPause;
    // Nested waits for the monitor's worker, and the message pane's text before the first.
    int m_linkWaits = 0;
    QString m_messageBeforeWait;
};
