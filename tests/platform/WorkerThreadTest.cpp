// The worker thread of builds and transfers: one thread, kept from work to work until its owner goes.
#include "platform/WorkerThread.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

TEST(WorkerThread, WorksRunOneAfterAnotherOnOneKeptThreadAndTheirCapturesGoBeforeJoinReturns) {
    WorkerThread worker;
    std::thread::id threads[3];
    for (std::thread::id& thread : threads) {
        auto captured = std::make_shared<int>(0);
        const std::weak_ptr<int> watch = captured;
        worker.Start([&thread, captured = std::move(captured)] {
            thread = std::this_thread::get_id();
            ++*captured;
        });
        worker.Join();
        EXPECT_FALSE(worker.IsRunning());
        EXPECT_TRUE(watch.expired());
    }
    EXPECT_NE(threads[0], std::this_thread::get_id());
    EXPECT_EQ(threads[1], threads[0]);
    EXPECT_EQ(threads[2], threads[0]);
}

TEST(WorkerThread, AWorkStartedWhileAnotherRunsAndTheOwnerGoingBothWaitForIt) {
    std::atomic<long> count{0};
    const auto work = [&count] {
        for (int i = 0; i < 200000; ++i)
            ++count;
    };
    {
        WorkerThread worker;
        worker.Start(work);
        worker.Start(work); // waits for the first
        EXPECT_GE(count.load(), 200000);
    } // waits for the second, then ends the thread
    EXPECT_EQ(count.load(), 400000);
}

} // namespace
