/*
 * Tests the tick-count clock through FakeClock, which replaces the clock's time source while it is
 * in scope and restores the one before when it goes. Under it, Clock::Sleep advances the fake time
 * at once from any thread, Advance moves the time without counting as sleep, and tick counts are
 * unsigned 32-bit values whose differences survive the wrap.
 */
#include "platform/Clock.h"

#include "tests/support/FakeClock.h"

#include <gtest/gtest.h>
#include <thread>

TEST(Clock, FakeSleepAdvancesTimeAtOnceFromEveryThread) {
    FakeClock clock(1000);
    EXPECT_EQ(Clock::TickCount(), 1000u);
    // A five-second poll loop, as the monitor and loader run them, finishes without waiting.
    const uint32_t start = Clock::TickCount();
    int polls = 0;
    while (Clock::TickCount() - start < 5000) {
        Clock::Sleep(10);
        ++polls;
    }
    // 500 sleeps of 10 ms reach 5000 ms, taking the time from 1000 to 6000.
    EXPECT_EQ(polls, 500);
    std::thread worker([] { Clock::Sleep(500); });
    worker.join();
    // The worker's 500 ms sleep advances the same clock, to 6500.
    EXPECT_EQ(Clock::TickCount(), 6500u);
    clock.Advance(20);
    EXPECT_EQ(Clock::TickCount(), 6520u);
    // Slept counts only sleeps, 5000 + 500, and leaves out the 20 ms Advance.
    EXPECT_EQ(clock.Slept(), 5500u);
}

TEST(Clock, ElapsedTimeSurvivesTheWrap) {
    FakeClock clock(0xFFFFFF00u);
    const uint32_t start = Clock::TickCount();
    Clock::Sleep(0x200);
    EXPECT_EQ(Clock::TickCount(), 0x100u);
    // 0xFFFFFF00 + 0x200 wraps to 0x100, and unsigned subtraction still gives the 0x200 that
    // passed.
    EXPECT_EQ(Clock::TickCount() - start, 0x200u);
}

TEST(Clock, ScopedClocksRestoreTheOneBefore) {
    FakeClock outer(100);
    {
        FakeClock inner(5000);
        EXPECT_EQ(Clock::TickCount(), 5000u);
    }
    EXPECT_EQ(Clock::TickCount(), 100u);
    Clock::Sleep(1);
    EXPECT_EQ(outer.TickCount(), 101u);
}
