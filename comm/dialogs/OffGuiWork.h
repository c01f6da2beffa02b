#pragma once
#include "platform/WorkerThread.h"

#include <QObject>
#include <atomic>
#include <functional>

class QEventLoop;

// Work that may wait on a PLC link, run on a worker thread while the GUI thread goes on with its events (paints,
// the worker's prompts), so no window freezes and the GUI thread never waits on the link itself. User input
// waits meanwhile, as it does while a program waits, so no other command starts beside the work.
class OffGuiWork {
public:
    OffGuiWork() = default;
    // Waits for the work to end.
    ~OffGuiWork();
    OffGuiWork(const OffGuiWork&) = delete;
    OffGuiWork& operator=(const OffGuiWork&) = delete;

    // False, with the work dropped unrun, when no thread could be started for it: a link never waits on the GUI
    // thread, so the caller fails its operation instead.
    bool Start(std::function<void()> work);
    bool Ended() const { return m_ended.load(); }
    // Runs the GUI thread's events, but no user input, until the work has ended.
    void Wait();

    // Start and Wait; false when the work could not start.
    static bool Run(std::function<void()> work);

private:
    WorkerThread m_worker;
    std::atomic<bool> m_ended{true};
    QEventLoop* m_loop = nullptr;
    // The worker's end is told on the GUI thread through it.
    QObject m_anchor;
};
