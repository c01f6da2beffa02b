#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// A thread for long work (a build, a transfer) that its owner may wait for on the GUI thread: while the owner
// waits in Join, the sends the worker makes to the waiting thread (prompts, reports) are answered there, so
// closing the program in the middle of the work cannot deadlock. The thread is started with the first work and
// kept for the next ones until the WorkerThread goes: a thread that ends hands what its heap still holds back then,
// at a moment no one chose, while others may wait on that heap.
class WorkerThread {
public:
    WorkerThread() = default;
    // Waits for a running work to end, then ends the thread.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Runs the work on the worker's thread; a work started before is waited for first. The work must not throw.
    // False, with the work dropped unrun, when the thread could not be started.
    bool Start(std::function<void()> work);
    bool IsRunning() const { return !m_finished.load(); }
    // Returns once the work has ended and what it captured is gone, serving the worker's sends to this thread
    // meanwhile.
    void Join();

private:
    void Loop();

    std::jthread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::function<void()> m_work; // guarded by m_mutex
    bool m_stop = false;          // guarded by m_mutex
    std::atomic<bool> m_finished{true};
};
