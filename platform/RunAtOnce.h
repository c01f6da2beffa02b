#pragma once
#include <cstddef>
#include <functional>
#include <thread>

// A task run beside the caller on a thread of its own; when no thread can be started for it (a per-user thread
// limit, no memory for a stack), the caller runs it in Wait instead. The task must not throw.
class TaskBeside {
public:
    explicit TaskBeside(std::function<void()> task);
    // Waits for a thread that was started; a task left to the caller is not run unless Wait was called.
    ~TaskBeside() = default;
    TaskBeside(const TaskBeside&) = delete;
    TaskBeside& operator=(const TaskBeside&) = delete;

    // Returns once the task has run, on its thread or on the caller's.
    void Wait();

private:
    std::function<void()> m_leftToCaller;
    std::jthread m_thread;
};

// task(0) to task(count - 1) at once: task(0) on the caller's thread, each other on a thread of its own or, when
// none can be started for it, on the caller's after task(0); returns once all have run. The tasks must not throw.
void RunAtOnce(std::size_t count, const std::function<void(std::size_t)>& task);

// How many parts of at least `perPart` items `items` are split into for RunAtOnce: one per core the process may
// run on at the most, and one when there are fewer.
std::size_t PartCount(std::size_t items, std::size_t perPart);

// Where part `part` of `parts` begins among `items` (and part `parts` ends).
inline std::size_t PartStart(std::size_t items, std::size_t part, std::size_t parts) {
    return items * part / parts;
}
