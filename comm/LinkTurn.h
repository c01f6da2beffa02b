#pragma once

class CPlcMonitor;

// One user's turn on the PLC link, beside the online monitor: the data tools, the PLC information, the upload and
// the download with its firmware update take one before they open a link of their own and hold it until they
// have closed that link. While a turn is held the monitor opens no link. Ending the turn (or its destruction)
// gives the link back: a paused monitor polls again, a stopped one stays off unless the holder asked for its
// restart, and a start asked for meanwhile is taken up. GUI thread only.
class LinkTurn {
public:
    // What the turn does with the monitor for its time.
    enum class Monitor {
        Stop,  // monitoring stops (and its state reads "offline")
        Pause, // monitoring keeps its running state, its polling waits with the link closed
    };

    // Takes a turn on the monitor's link (CPlcMonitor::TakeTurn); with no monitor there is no one to wait for and
    // the turn is granted at once.
    static LinkTurn Take(CPlcMonitor* monitor, Monitor mode);

    LinkTurn() = default;
    ~LinkTurn() { End(); }
    LinkTurn(LinkTurn&& other) noexcept;
    LinkTurn& operator=(LinkTurn&& other) noexcept;
    LinkTurn(const LinkTurn&) = delete;
    LinkTurn& operator=(const LinkTurn&) = delete;

    // False when another turn held the link: asked for from within that turn (a queued call run under its
    // dialog), a turn could only wait for itself. CPlcMonitor::WhenLinkFree takes such callers up afterwards.
    bool Granted() const { return !m_refused; }
    // Whether monitoring was on when the turn began, after the start check or order already under way.
    bool MonitorWasOn() const { return m_monitorWasOn; }
    // A stopped monitor that was on starts again when the turn ends.
    void RestartMonitorAfter() { m_restart = true; }
    void End();

private:
    friend class CPlcMonitor;
    LinkTurn(CPlcMonitor& monitor, bool monitorWasOn) : m_monitor(&monitor), m_monitorWasOn(monitorWasOn) {}
    static LinkTurn Refused();

    CPlcMonitor* m_monitor = nullptr;
    bool m_monitorWasOn = false;
    bool m_restart = false;
    bool m_refused = false;
};
