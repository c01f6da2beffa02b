#include "comm/dialogs/OffGuiWork.h"

#include "platform/GuiThread.h"

#include <QEventLoop>

OffGuiWork::~OffGuiWork() {
    Wait();
}

bool OffGuiWork::Start(std::function<void()> work) {
    Wait();
    m_ended = false;
    const bool started = m_worker.Start([this, work = std::move(work)] {
        work();
        m_ended = true;
        GuiThread::Post(&m_anchor, [this] {
            if (m_loop != nullptr)
                m_loop->quit();
        });
    });
    if (!started)
        m_ended = true;
    return started;
}

void OffGuiWork::Wait() {
    // The end is posted after m_ended is set, and runs only within a loop of this thread, so a loop started while
    // the work still runs is always ended.
    if (!m_ended.load()) {
        QEventLoop loop;
        m_loop = &loop;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        m_loop = nullptr;
    }
    m_worker.Join();
}

bool OffGuiWork::Run(std::function<void()> work) {
    OffGuiWork running;
    if (!running.Start(std::move(work)))
        return false;
    running.Wait();
    return true;
}
