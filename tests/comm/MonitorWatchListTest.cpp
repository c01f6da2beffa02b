/*
 * Tests the list the monitor polls from. Watch adds an element, or renews the time it was last
 * asked for, and copies back the value the last cycle stored. Snapshot hands the cycle the
 * elements to read, Store puts the results back, and Expire drops elements not asked for within
 * the given span. Writes wait in their own queue, taken and returned apart from the watched
 * elements. The retry budget counts failed status reads until the link counts as lost.
 */
#include "comm/MonitorWatchList.h"
#include "tests/comm/ElementRecord.h"
#include "comm/MonitorRetryBudget.h"

#include <gtest/gtest.h>

namespace {

CModAddr Register(uint16_t addr) {
    return Element(16, addr, 4);
}

// A cycle's read of every watched element, each given `value` and status 0.
void ReadAll(MonitorWatchList& list, uint8_t value) {
    std::vector<CModAddr> read = list.Snapshot();
    for (CModAddr& element : read) {
        element.Value[0] = value;
        element.Status = 0;
    }
    list.Store(read);
}

} // namespace

TEST(MonitorWatchListTest, AnElementIsAddedOnceWithoutValueThenGetsTheLastValueRead) {
    MonitorWatchList list;
    CModAddr asked = Register(101);
    asked.Status = 1;
    asked.Value[0] = 0xEE;
    // Nothing has been read for a new element yet, so Watch leaves the caller's status and value
    // as they were.
    list.Watch(asked, 10);
    EXPECT_EQ(asked.Status, 1);
    EXPECT_EQ(asked.Value[0], 0xEE);
    list.Watch(asked, 20);
    EXPECT_EQ(list.WatchedCount(), 1);
    EXPECT_EQ(list.Snapshot().front().Status, 1);

    ReadAll(list, 0x42);
    // After a Store, Watch copies status 0 and the value 0x42 into the caller's element.
    list.Watch(asked, 30);
    EXPECT_EQ(asked.Status, 0);
    EXPECT_EQ(asked.Value[0], 0x42);
}

TEST(MonitorWatchListTest, WidthsCountsAndAreasMakeDifferentElements) {
    MonitorWatchList list;
    // The fifth element repeats the first, which leaves four; the repeat does not move that
    // element to the front.
    for (CModAddr element :
         {Element(16, 101, 4), Element(32, 101, 4, 2), Element(1, 101, 0), Element(16, 101, 3), Element(16, 101, 4)})
        list.Watch(element, 0);
    EXPECT_EQ(list.WatchedCount(), 4);
    // The newest is polled first.
    EXPECT_EQ(list.Snapshot().front().Area, 3);
}

TEST(MonitorWatchListTest, AnElementAskedForIsKeptFor5000msAfterItsLastRequest) {
    MonitorWatchList list;
    CModAddr asked = Register(7);
    // 0xFFFFF000 + 5000 wraps past zero, yet the elapsed time is still 5000, which is kept. After
    // the renewal at +5000, a time of +10001 gives 5001, which drops it.
    list.Watch(asked, 0xFFFFF000u); // the tick counter wraps in between
    list.Expire(0xFFFFF000u + 5000, 5000);
    EXPECT_EQ(list.WatchedCount(), 1);
    list.Watch(asked, 0xFFFFF000u + 5000);
    list.Expire(0xFFFFF000u + 10000, 5000);
    EXPECT_EQ(list.WatchedCount(), 1);
    list.Expire(0xFFFFF000u + 10001, 5000);
    EXPECT_EQ(list.WatchedCount(), 0);
    // Asked again, it comes back without a value.
    asked.Status = 1;
    // The list is empty, so this Store writes nothing, and the element comes back with the status
    // 1 it is asked with.
    ReadAll(list, 1);
    list.Watch(asked, 0);
    EXPECT_EQ(list.Snapshot().front().Status, 1);
}

TEST(MonitorWatchListTest, ValuesReadForADroppedElementGoNowhere) {
    MonitorWatchList list;
    CModAddr kept = Register(1);
    CModAddr dropped = Register(2);
    list.Watch(kept, 0);
    list.Watch(dropped, 0);
    std::vector<CModAddr> read = list.Snapshot();
    list.Watch(kept, 6000);
    // dropped was last asked for at 0, which is 6000 ms ago, so only kept remains when the earlier
    // snapshot is stored.
    list.Expire(6000, 5000);
    for (CModAddr& element : read)
        element.Status = 0;
    list.Store(read);
    EXPECT_EQ(list.WatchedCount(), 1);
    list.Watch(dropped, 6000);
    EXPECT_EQ(dropped.Status, 1);
    list.Watch(kept, 6000);
    EXPECT_EQ(kept.Status, 0);
}

TEST(MonitorWatchListTest, WritesCarryFourBytesAndUnsentOnesGoBackFirst) {
    MonitorWatchList list;
    // Value is filled with 1, 2, 3 and so on over all kValueBytes; the queued write keeps bytes 1
    // to 4 and zero after them.
    CModAddr write = Element(32, 5, 4, 2);
    for (int i = 0; i < CModAddr::kValueBytes; ++i)
        write.Value[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
    list.QueueWrite(write);
    list.QueueWrite(Register(6));
    std::vector<CModAddr> taken = list.TakeWrites();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(list.PendingCount(), 0);
    EXPECT_EQ(taken[0].Value[3], 4);
    EXPECT_EQ(taken[0].Value[4], 0);
    EXPECT_EQ(taken[0].Count, 2);

    list.QueueWrite(Register(7));
    // The returned write goes before the one queued since, so the next take gives address 6 and
    // then 7.
    list.ReturnWrites({taken[1]});
    taken = list.TakeWrites();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].Addr, 6);
    EXPECT_EQ(taken[1].Addr, 7);
}

TEST(MonitorRetryBudgetTest, FailedStatusReadsUntilTheLinkCountsAsLost) {
    // A good cycle brings the budget from 100 failures down to 50, or to 49 when its exchange
    // failed. Past the limit, StatusFailed keeps returning true.
    const struct {
        const char* history;
        bool goodCycle;
        bool exchanged;
        int failuresToLost;
    } cases[] = {
        {"no good cycle since the start", false, false, 100},
        {"after a good cycle", true, true, 50},
        {"after a good cycle whose exchange failed", true, false, 49},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.history);
        MonitorRetryBudget budget;
        if (c.goodCycle) {
            budget.StatusFailed();
            budget.CycleDone(c.exchanged);
        }
        for (int i = 1; i < c.failuresToLost; ++i)
            ASSERT_FALSE(budget.StatusFailed()) << "failure " << i;
        EXPECT_TRUE(budget.StatusFailed());
        EXPECT_TRUE(budget.StatusFailed());
    }
}
