#pragma once
#include <functional>

// A PLC link blocks while it waits for the PLC, so it must never be used on the GUI thread. Every blocking call
// of a transport asks Check first; on the GUI thread of a GUI program the installed handler is told (tests fail
// there), or without one a warning is logged. Off the GUI thread, and in programs without a GUI, it does nothing.
namespace LinkThreadCheck {

// Receives the name of the offending call.
using Handler = std::function<void(const char* call)>;

void Check(const char* call);

// Installs a handler for the lifetime of the object, called for every link call made on the application's
// thread (with or without a GUI), and restores the previous one after.
class ScopedHandler {
public:
    explicit ScopedHandler(Handler handler);
    ~ScopedHandler();
    ScopedHandler(const ScopedHandler&) = delete;
    ScopedHandler& operator=(const ScopedHandler&) = delete;

private:
    Handler m_previous;
};

} // namespace LinkThreadCheck
