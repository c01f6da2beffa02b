#pragma once
#include <cstdint>

// Milliseconds for timing and waiting: a monotonic 32-bit tick counter that wraps like the Windows one, and a
// sleep. Tests install a source of their own so that waits take no real time.
namespace Clock {

// What a clock must answer. Called from any thread.
class Source {
public:
    virtual ~Source() = default;
    virtual uint32_t TickCount() = 0;
    virtual void Sleep(uint32_t milliseconds) = 0;
};

// Milliseconds since an arbitrary start; compare ticks by unsigned difference so the wrap does no harm.
uint32_t TickCount();
void Sleep(uint32_t milliseconds);

// Null restores the system clock. The source must outlive its installation.
void Install(Source* source);

// Installs a source for the lifetime of the object and restores the previous one after.
class ScopedSource {
public:
    explicit ScopedSource(Source& source);
    ~ScopedSource();
    ScopedSource(const ScopedSource&) = delete;
    ScopedSource& operator=(const ScopedSource&) = delete;

private:
    Source* m_previous;
};

} // namespace Clock
