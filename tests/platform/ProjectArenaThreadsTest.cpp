// The arena's counts under threads, through the calls the program's allocator makes: blocks freed on other threads
// while the arena's own thread allocates, frees and drops the arena. Run again under the sanitizers, where the
// allocator itself is the sanitizer's.
#include "platform/ProjectArena.h"
#include "platform/ThreadStart.h"

#include <atomic>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t kThreads = 4;

struct Handed {
    void* block;
    std::size_t size;
    unsigned char mark;
};

// Only the blocks come from the arena; the test's own records do not.
std::vector<Handed> AllocateMarked(ProjectArena& arena, std::size_t count) {
    std::vector<Handed> blocks;
    blocks.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t size = 1 + (i * 2654435761u) % ProjectArena::kLargestBlock;
        void* block = nullptr;
        {
            const ProjectArena::Scope scope(&arena);
            block = ProjectArena::Allocate(size);
        }
        EXPECT_NE(block, nullptr);
        const auto mark = static_cast<unsigned char>(i);
        std::memset(block, mark, size);
        blocks.push_back({block, size, mark});
    }
    return blocks;
}

// Each freer checks its blocks' content first: a block given to two owners, or back to the system too early,
// shows there.
void CheckAndFree(const Handed& handed) {
    const auto* bytes = static_cast<const unsigned char*>(handed.block);
    EXPECT_EQ(bytes[0], handed.mark);
    EXPECT_EQ(bytes[handed.size - 1], handed.mark);
    EXPECT_GE(ProjectArena::UsableSize(handed.block), handed.size);
    ProjectArena::Free(handed.block);
}

TEST(ProjectArenaThreads, TheArenaDropsWhileOtherThreadsFreeItsBlocks) {
    for (int round = 0; round < 4; ++round) {
        std::vector<Handed> handed;
        std::atomic<bool> go{false};
        std::vector<std::jthread> freers;
        {
            auto arena = std::make_unique<ProjectArena>();
            handed = AllocateMarked(*arena, 6000);
            for (std::size_t t = 0; t < kThreads; ++t)
                freers.push_back(StartThread([&handed, &go, t] {
                    while (!go.load())
                        std::this_thread::yield();
                    for (std::size_t i = t; i < handed.size(); i += kThreads)
                        CheckAndFree(handed[i]);
                }));
            go = true;
            // The arena's thread goes on with blocks of its own meanwhile, then drops the arena.
            for (int again = 0; again < 10; ++again)
                for (const Handed& own : AllocateMarked(*arena, 200))
                    CheckAndFree(own);
        }
        freers.clear();
        EXPECT_EQ(ProjectArena::HeldBytes(), 0u) << "round " << round;
    }
}

TEST(ProjectArenaThreads, BlocksFreedByTheirOwnThreadServeTheArenaAgain) {
    ProjectArena arena;
    std::vector<Handed> first = AllocateMarked(arena, 2000);
    const std::size_t held = ProjectArena::HeldBytes();
    for (const Handed& block : first)
        CheckAndFree(block);
    for (const Handed& block : AllocateMarked(arena, 2000))
        CheckAndFree(block);
    EXPECT_EQ(ProjectArena::HeldBytes(), held);
}

} // namespace
