#pragma once
#include <atomic>
#include <functional>
#include <thread>

// A thread for long work (a build, a transfer) that its owner may wait for on the GUI thread: while the owner
// waits in Join, the sends the worker makes to the waiting thread (prompts, reports) are answered there, so
// closing the program in the middle of the work cannot deadlock.
class WorkerThread {
public:
    WorkerThread() = default;
    // Waits for a running work to end.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Runs the work on a new thread; a work started before is waited for first. The work must not throw.
    void Start(std::function<void()> work);
    bool IsRunning() const { return m_thread.joinable() && !m_finished.load(); }
    // Returns once the work has ended, serving the worker's sends to this thread meanwhile.
    void Join();

private:
    std::thread m_thread;
    std::atomic<bool> m_finished{true};
};
