/*
 * Sends every tick and sleep through one atomically held source. It is the steady clock unless
 * Install or a ScopedSource has put another in.
 */
#include "platform/Clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class SystemClock final : public Clock::Source {
public:
    uint32_t TickCount() override {
        const auto since = std::chrono::steady_clock::now().time_since_epoch();
        // Keeps only the low 32 bits of the milliseconds, so the count wraps about every 49.7
        // days.
        return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }
    void Sleep(uint32_t milliseconds) override { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
};

SystemClock g_system;
std::atomic<Clock::Source*> g_source{&g_system};

} // namespace

namespace Clock {

uint32_t TickCount() {
    return g_source.load()->TickCount();
}

void Sleep(uint32_t milliseconds) {
    g_source.load()->Sleep(milliseconds);
}

void Install(Source* source) {
    g_source.store(source != nullptr ? source : &g_system);
}

// The exchange hands back the source it replaced, so nested scopes restore correctly only when
// they end in the reverse order of their creation.
ScopedSource::ScopedSource(Source& source) : m_previous(g_source.exchange(&source)) {}

ScopedSource::~ScopedSource() {
    g_source.store(m_previous);
}

} // namespace Clock
