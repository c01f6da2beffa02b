/*
 * Runs one piece of work at a time on a single thread, started by the first Start and reused.
 * Start waits for the previous work, then hands the next to the loop under m_mutex. The destructor
 * waits for the last work, sets m_stop and joins.
 */
#include "platform/WorkerThread.h"

#include "platform/GuiThread.h"
#include "platform/ThreadStart.h"

WorkerThread::~WorkerThread() {
    Join();
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

bool WorkerThread::Start(std::function<void()> work) {
    Join();
    if (!m_thread.joinable()) {
        m_thread = TryStartThread([this] { Loop(); });
        // When no thread can start, the work is dropped unrun and the caller learns it from false.
        if (!m_thread.joinable())
            return false;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_work = std::move(work);
        m_finished = false;
    }
    m_wake.notify_one();
    return true;
}

void WorkerThread::Join() {
    if (!m_finished.load())
        GuiThread::ServeSendsUntil([this] { return m_finished.load(); });
}

void WorkerThread::Loop() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_stop || m_work; });
        // m_stop ends the loop only when no work is waiting.
        if (!m_work)
            return;
        std::function<void()> work = std::move(m_work);
        m_work = nullptr;
        lock.unlock();
        work();
        work = nullptr; // what it captured goes here, before the owner may go on
        // Set only after the work and its captures are gone; WakeServers lets Join's wait see it.
        m_finished = true;
        GuiThread::WakeServers();
        lock.lock();
    }
}
