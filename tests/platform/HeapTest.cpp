// The room made at the top of the main thread's heap before a large document is read into it, and the merging of
// the blocks a thread's heap keeps aside freed.
#include "platform/Heap.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <malloc.h>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kRoom = std::size_t(48) << 20;

TEST(Heap, TheRoomStaysFreeAtTheHeapsTopWhileLargeBlocksComeAndGoInIt) {
    Heap::ReserveRoom(kRoom);
    EXPECT_GE(mallinfo2().keepcost, kRoom);

    const std::size_t mappedBefore = mallinfo2().hblkhd;
    void* block = std::malloc(std::size_t(16) << 20);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore) << "a block of 16 MB is mapped on its own";
    EXPECT_LT(mallinfo2().keepcost, kRoom);
    std::free(block);
    EXPECT_GE(mallinfo2().keepcost, kRoom) << "the heap gave its top back";
}

TEST(Heap, AnotherThreadLeavesTheMainHeapAsItIs) {
    Heap::ReserveRoom(kRoom);
    const std::size_t top = mallinfo2().keepcost;
    std::thread([] { Heap::ReserveRoom(std::size_t(4) * kRoom); }).join();
    EXPECT_LE(mallinfo2().keepcost, top); // starting the thread took a little of it
}

TEST(Heap, MergingEmptiesTheCallingThreadsFastBins) {
    std::thread([] {
        // More than the thread's cache takes, so that most go to the fast bins of its heap.
        std::vector<void*> blocks(20000);
        for (void*& block : blocks)
            block = std::malloc(48);
        for (void* block : blocks)
            std::free(block);
        const std::size_t before = mallinfo2().fsmblks;
        Heap::MergeFreedBlocks();
        EXPECT_LT(mallinfo2().fsmblks + 20000 * 32, before);
    }).join();
}

} // namespace
