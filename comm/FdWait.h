#pragma once
#include <chrono>

// Waiting on a file descriptor of a link with a real-time limit (links wait in real time even while tests
// replace the clock that pauses use).
namespace FdWait {

using Deadline = std::chrono::steady_clock::time_point;

Deadline After(long long milliseconds);

// True once `events` (poll flags) are signalled on `fd` before the deadline. False once the deadline has
// passed, even when the descriptor is ready, and at once on a hang-up or an error of the descriptor.
bool Wait(int fd, short events, Deadline deadline);

} // namespace FdWait
