#pragma once
#include "platform/Clock.h"

#include <atomic>

namespace Fuzz {

// A clock whose sleeps take no time: its ticks are the milliseconds slept so far. Any thread may use it.
class InstantClock final : public Clock::Source {
public:
    uint32_t TickCount() override { return m_now.load(); }
    void Sleep(uint32_t milliseconds) override { m_now += milliseconds; }

private:
    std::atomic<uint32_t> m_now{0};
};

} // namespace Fuzz
