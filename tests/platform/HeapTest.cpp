// The room made at the top of the main thread's heap before a large document is read into it, and the memory a
// document freed while giving back leaves with the heaps.
#include "platform/Heap.h"
#include "tests/support/FailingThreadStarts.h"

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

// A document of small blocks, as a project's model is made of.
std::vector<void*> SmallBlocks(std::size_t bytes) {
    std::vector<void*> blocks(bytes / 512);
    for (void*& block : blocks)
        block = std::malloc(500);
    return blocks;
}

void Free(std::vector<void*>& blocks) {
    for (void* block : blocks)
        std::free(block);
    blocks.clear();
}

TEST(Heap, ADocumentFreedWhileGivingBackLeavesNoRoomOnTheMainHeap) {
    Heap::ReserveRoom(kRoom);
    const std::size_t before = mallinfo2().arena;
    std::vector<void*> document = SmallBlocks(kRoom / 2);
    {
        const Heap::GivingBack givingBack;
        Free(document);
    }
    EXPECT_LT(mallinfo2().keepcost, std::size_t(1) << 20);
    EXPECT_LT(mallinfo2().arena + kRoom / 2, before);

    void* volatile block = std::malloc(std::size_t(8) << 20); // volatile: not left out unused
    std::free(block);
    EXPECT_GE(mallinfo2().keepcost, std::size_t(8) << 20) << "the heap keeps its top again";
}

TEST(Heap, ADocumentFreedOnAnotherThreadGoesBackFromItsHeap) {
    const std::size_t before = mallinfo2().arena;
    std::size_t read = 0;
    std::thread([&] {
        std::vector<void*> document = SmallBlocks(kRoom);
        read = mallinfo2().arena;
        const Heap::GivingBack givingBack;
        Free(document);
    }).join();
    EXPECT_GT(read, before + kRoom / 2);
    EXPECT_LT(mallinfo2().arena, before + kRoom / 4);
}

// Giving back on the main thread starts short threads for the heaps of ended ones: those that cannot start are
// not waited for.
TEST(Heap, GivingBackEndsWhenThreadsCannotStart) {
    for (const ThreadStartFailure& failure : ThreadStartFailures()) {
        SCOPED_TRACE(failure.what);
        const FailingThreadStarts starts(failure.fails);
        { const Heap::GivingBack givingBack; }
        EXPECT_GT(starts.Failed(), 0);
    }
}

} // namespace
