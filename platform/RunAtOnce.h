#pragma once
#include <cstddef>
#include <thread>
#include <vector>

// task(0) to task(count - 1), each on a thread of its own, the first on the caller's; returns once all have run.
// The tasks must not throw.
template <class Task> void RunAtOnce(std::size_t count, const Task& task) {
    std::vector<std::jthread> others;
    others.reserve(count);
    for (std::size_t i = 1; i < count; ++i)
        others.emplace_back([&task, i] { task(i); });
    if (count > 0)
        task(0);
}
