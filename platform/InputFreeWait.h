#pragma once
#include <chrono>
#include <functional>

// For the GUI thread while it waits for a worker's request to end: runs this thread's events except user input,
// so windows keep painting and queued calls and sends are served, but no key or mouse input reaches a window
// before the wait is over (it comes after).
namespace InputFreeWait {

// Until `done` holds; `done` is asked after every batch of events and whenever GuiThread::WakeServers() is
// called. Without an application it serves the sends only.
void Until(const std::function<bool()>& done);
// For a while.
void For(std::chrono::milliseconds time);

} // namespace InputFreeWait
