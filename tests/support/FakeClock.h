#pragma once
#include "platform/Clock.h"

#include <atomic>

// A clock for tests, installed while it exists: time stands still until a test advances it, and Sleep advances
// it at once.
class FakeClock final : public Clock::Source {
public:
    explicit FakeClock(uint32_t start = 0) : m_now(start), m_installation(*this) {}

    uint32_t TickCount() override { return m_now.load(); }
    void Sleep(uint32_t milliseconds) override {
        m_slept.fetch_add(milliseconds);
        Advance(milliseconds);
    }

    void Advance(uint32_t milliseconds) { m_now.fetch_add(milliseconds); }
    // Total of all sleeps, from every thread.
    uint64_t Slept() const { return m_slept.load(); }

private:
    std::atomic<uint32_t> m_now;
    std::atomic<uint64_t> m_slept{0};
    Clock::ScopedSource m_installation;
};
