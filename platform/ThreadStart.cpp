#include "platform/ThreadStart.h"

#include "platform/ProjectArena.h"

#include <atomic>
#include <exception>
#include <utility>

namespace {

std::atomic<ThreadStart> g_threadStart{&StartThread};

} // namespace

std::jthread StartThread(std::function<void()> body) {
    // What the system keeps of a thread (its thread-local blocks, cached for the next thread) belongs to no
    // document.
    const ProjectArena::Scope outside(nullptr);
    return std::jthread(std::move(body));
}

ThreadStart ReplaceThreadStart(ThreadStart start) {
    return g_threadStart.exchange(start);
}

std::jthread TryStartThread(std::function<void()> body) {
    try {
        return g_threadStart.load()(std::move(body));
    } catch (const std::exception&) {
        return {};
    }
}
