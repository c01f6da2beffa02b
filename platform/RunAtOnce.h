#pragma once
#include <algorithm>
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

// How many parts of at least `perPart` items `items` are split into for RunAtOnce: one per core at the most, and
// one when there are fewer.
inline std::size_t PartCount(std::size_t items, std::size_t perPart) {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(items / perPart, 1, cores);
}

// Where part `part` of `parts` begins among `items` (and part `parts` ends).
inline std::size_t PartStart(std::size_t items, std::size_t part, std::size_t parts) {
    return items * part / parts;
}
