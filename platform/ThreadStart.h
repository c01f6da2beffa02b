#pragma once
#include <functional>
#include <thread>

// Every thread of the program's own is started here. A start can fail (a per-user thread limit, no memory for a
// stack); whoever starts a thread then runs its work itself where that is sound, or fails the operation with its
// message (WorkNotStarted.h).
// Qt's global pool, which the raster painter hands parts of large fills and image conversions to, starts its own
// threads, and no Qt setting makes it run a part on the caller when one cannot start: the programs set it up at
// start-up (PaintThreads.h), so that no paint needs a thread that cannot start.

// How a thread that runs `body` is started: it throws (std::system_error, std::bad_alloc) when it cannot.
using ThreadStart = std::jthread (*)(std::function<void()> body);
// The real start, which is in place unless a test puts another.
std::jthread StartThread(std::function<void()> body);
// Puts `start` in place of the thread start in use and returns that one.
ThreadStart ReplaceThreadStart(ThreadStart start);

// A thread running `body`, started by the start in place; when none could be started, a thread that is not
// joinable, and `body` is dropped unrun.
std::jthread TryStartThread(std::function<void()> body);
