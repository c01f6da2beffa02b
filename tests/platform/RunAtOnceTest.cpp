// Work split over threads still runs whole when threads cannot start: each part left without a thread runs on the
// caller's, and the part count follows the cores the process may run on.
#include "platform/RunAtOnce.h"
#include "tests/support/FailingThreadStarts.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <sched.h>
#include <thread>

namespace {

constexpr std::size_t kParts = 7;

TEST(RunAtOnceTest, EveryPartRunsOnceAndThoseWithoutAThreadRunOnTheCaller) {
    struct Case {
        const char* what;
        std::function<bool(int)> fails; // by start, the first for part 1
    };
    const Case cases[] = {
        {"every thread starts", [](int) { return false; }},
        {"the first thread does not start", [](int start) { return start == 0; }},
        {"a middle thread does not start", [](int start) { return start == 2; }},
        {"the last thread does not start", [](int start) { return start == int(kParts) - 2; }},
        {"every other thread does not start", [](int start) { return start % 2 == 1; }},
        {"no thread starts", [](int) { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<std::atomic<int>, kParts> runs{};
        std::array<std::thread::id, kParts> ranOn{};
        const FailingThreadStarts starts(c.fails);
        EXPECT_NO_THROW(RunAtOnce(kParts, [&](std::size_t part) {
            ++runs[part];
            ranOn[part] = std::this_thread::get_id();
        }));
        EXPECT_EQ(starts.Starts(), int(kParts) - 1);
        for (std::size_t part = 0; part < kParts; ++part) {
            EXPECT_EQ(runs[part].load(), 1) << "part " << part;
            const bool onCaller = part == 0 || c.fails(int(part) - 1);
            EXPECT_EQ(ranOn[part] == std::this_thread::get_id(), onCaller) << "part " << part;
        }
    }
}

// As under "taskset -c 2,3": the process may run on two cores whatever the machine has.
TEST(RunAtOnceTest, PartsAreAtMostTheCoresTheProcessMayRunOn) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu) {
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &two);
            ++taken;
        }
    }
    if (CPU_COUNT(&two) < 2)
        GTEST_SKIP() << "the process may run on one core only";
    ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
    const std::size_t parts = PartCount(1'000'000, 1000);
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(parts, 2u);
    EXPECT_EQ(PartCount(1'000'000, 1000), std::size_t(CPU_COUNT(&all)));
}

} // namespace
