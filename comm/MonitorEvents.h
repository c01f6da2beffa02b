#pragma once
#include <QString>

// What the online monitor reports to the window that shows it (the main frame). Every call arrives on the GUI
// thread, the worker's reports as queued calls carrying copies; reports of a run that has since been stopped are
// dropped.
class MonitorEvents {
public:
    virtual ~MonitorEvents() = default;

    // A cycle read the PLC's state (a MonitorState); also 0 at once when monitoring stops.
    virtual void MonitorState(int state) { (void)state; }
    // The retry budget is used up: the link counts as lost. The receiver stops monitoring.
    virtual void MonitorLost(int state) { (void)state; }
    // Text the PLC printed, up to its first zero byte, and its length in bytes as the PLC sent it.
    virtual void PlcText(const QString& text, int byteLength) {
        (void)text;
        (void)byteLength;
    }
    // Monitoring stopped: the watch displays show no values any more.
    virtual void RefreshWatch() {}
    // The answer to a start, after its message when the checks failed.
    virtual void MonitorStarted(bool started) { (void)started; }
    // The answer to a run or stop command, after its message when it failed.
    virtual void PlcCommandDone(bool done) { (void)done; }
    // The GUI thread waits for the worker's request under way to end (true), or no longer (false); waits may nest.
    // The window shows that it is busy meanwhile.
    virtual void WaitingForLink(bool waiting) { (void)waiting; }
};
