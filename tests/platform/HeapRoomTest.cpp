// The room made at the top of the main thread's heap before a large document is read into it.
#include "platform/HeapRoom.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <malloc.h>
#include <thread>

namespace {

constexpr std::size_t kRoom = std::size_t(48) << 20;

TEST(HeapRoom, TheRoomStaysFreeAtTheHeapsTopWhileLargeBlocksComeAndGoInIt) {
    HeapRoom::Reserve(kRoom);
    EXPECT_GE(mallinfo2().keepcost, kRoom);

    const std::size_t mappedBefore = mallinfo2().hblkhd;
    void* block = std::malloc(std::size_t(16) << 20);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore) << "a block of 16 MB is mapped on its own";
    EXPECT_LT(mallinfo2().keepcost, kRoom);
    std::free(block);
    EXPECT_GE(mallinfo2().keepcost, kRoom) << "the heap gave its top back";
}

TEST(HeapRoom, AnotherThreadLeavesTheMainHeapAsItIs) {
    HeapRoom::Reserve(kRoom);
    const std::size_t top = mallinfo2().keepcost;
    std::thread([] { HeapRoom::Reserve(std::size_t(4) * kRoom); }).join();
    EXPECT_LE(mallinfo2().keepcost, top); // starting the thread took a little of it
}

} // namespace
