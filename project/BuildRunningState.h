#pragma once
#include <QObject>
#include <atomic>

// Whether a build runs. While one does, the build and download commands grey, following the notice sent when a
// build starts or ends; the build reads a copy of its own, so the project stays open to edits. The compile thread
// may end it, so the flag is atomic and the notice reaches GUI-thread listeners as a queued call.
class BuildRunningState : public QObject {
    Q_OBJECT
public:
    bool IsRunning() const { return m_running; }
    // Sends the notice only when the state changes.
    void SetRunning(bool running);
    // Sets the state when no build runs, atomically, and sends the notice; false (no change) when one runs.
    bool TryClaim();

signals:
    void RunningChanged(bool running);

private:
    std::atomic<bool> m_running = false;
};
