#pragma once
#include <chrono>
#include <functional>

// Runs the GUI thread's event loop until `done` holds; false if it still does not after `limit`, a guard
// against hanging, not a timing check.
bool ProcessEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(30));

// Runs `work` on a thread of its own while the GUI thread processes events, then joins it; false when the
// work had not finished within the limit.
bool RunOnWorker(const std::function<void()>& work, std::chrono::milliseconds limit = std::chrono::seconds(30));

// Whether the caller runs on the application's thread.
bool OnGuiThread();

// Runs the GUI thread's event loop until it has handled what came in and is about to wait for more: where the
// program does the work it leaves for when it is idle. False after `limit`, a guard against hanging.
bool RunUntilIdle(std::chrono::milliseconds limit = std::chrono::seconds(30));
