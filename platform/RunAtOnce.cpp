/*
 * Runs tasks beside the caller on threads from TryStartThread, falling back to the caller when
 * none starts, and sizes parts to the usable cores.
 */
#include "platform/RunAtOnce.h"

#include "platform/ThreadStart.h"

#include <QThread>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

TaskBeside::TaskBeside(std::function<void()> task) : m_thread(TryStartThread(task)) {
    if (!m_thread.joinable())
        m_leftToCaller = std::move(task);
}

void TaskBeside::Wait() {
    if (m_thread.joinable())
        m_thread.join();
    if (m_leftToCaller)
        std::exchange(m_leftToCaller, nullptr)();
}

void RunAtOnce(std::size_t count, const std::function<void(std::size_t)>& task) {
    if (count == 0)
        return;
    std::vector<std::unique_ptr<TaskBeside>> others;
    others.reserve(count - 1);
    for (std::size_t i = 1; i < count; ++i)
        others.push_back(std::make_unique<TaskBeside>([&task, i] { task(i); }));
    task(0);
    for (const std::unique_ptr<TaskBeside>& other : others)
        other->Wait();
}

std::size_t PartCount(std::size_t items, std::size_t perPart) {
    // The cores of the process's affinity mask, which a start under taskset narrows.
    const std::size_t cores = std::size_t(std::max(1, QThread::idealThreadCount()));
    // For example, 10000 items at 1000 per part on 4 cores give 10, clamped to 4. 500 items give
    // 0, raised to 1.
    return std::clamp<std::size_t>(items / perPart, 1, cores);
}
