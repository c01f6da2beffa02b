#pragma once
#include <chrono>
#include <functional>

// Runs the GUI thread's event loop until `done` holds; false if it still does not after `limit`, a guard
// against hanging, not a timing check.
bool ProcessEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(30));
