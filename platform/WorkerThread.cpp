#include "platform/WorkerThread.h"

#include "platform/GuiThread.h"

WorkerThread::~WorkerThread() {
    Join();
}

void WorkerThread::Start(std::function<void()> work) {
    Join();
    m_finished = false;
    m_thread = std::thread([this, work = std::move(work)] {
        work();
        m_finished = true;
        GuiThread::WakeServers();
    });
}

void WorkerThread::Join() {
    if (!m_thread.joinable())
        return;
    GuiThread::ServeSendsUntil([this] { return m_finished.load(); });
    m_thread.join();
}
