// A document's blocks, allocated while a scope of its arena lives on the arena's thread, go back to the system as
// soon as the document and the arena have gone, whichever thread freed them; a block that outlives the arena keeps
// its content and only its page, wherever it lies, while later documents take the arena's place. While the document
// lives, what it frees serves it again without faulting its pages in anew, and the pages it is expected to take
// come in bulk.
// Everything here allocates through malloc and operator new, as the program does.
#include "platform/ProjectArena.h"
#include "platform/ThreadStart.h"
#include "tests/support/HeapMemory.h"

#include <QByteArray>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <mimalloc.h>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kMB = std::size_t(1) << 20;

// Blocks of `bytes` in all, of sizes from 16 bytes to 64 KB, each written whole, as a document's are.
std::vector<void*> Blocks(std::size_t bytes) {
    std::vector<void*> blocks;
    std::size_t size = 16;
    for (std::size_t total = 0; total < bytes; total += size) {
        size = 16 + (size * 2654435761u) % (64 * 1024);
        void* block = std::malloc(size);
        std::memset(block, 0x5a, size);
        blocks.push_back(block);
    }
    return blocks;
}

void Free(std::vector<void*>& blocks) {
    for (void* block : blocks)
        std::free(block);
    blocks.clear();
}

// The page faults this thread has taken.
long Faults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

TEST(ProjectArena, TheProgramsAllocatorServesMallocNewAndQt) {
    void* block = std::malloc(100);
    const auto object = std::make_unique<std::uint64_t[]>(1000);
    const QByteArray bytes(5000, 'x');
    EXPECT_TRUE(mi_is_in_heap_region(block));
    EXPECT_TRUE(mi_is_in_heap_region(object.get()));
    EXPECT_TRUE(mi_is_in_heap_region(bytes.constData()));
    std::free(block);
}

TEST(ProjectArena, ADocumentGoneWithItsArenaGivesItsMemoryBack) {
    GiveBackFreeHeapMemory();
    const HeldMemory before;
    std::vector<void*> document;
    document.reserve(100000);
    {
        ProjectArena arena;
        {
            const ProjectArena::Scope scope(&arena);
            document = Blocks(48 * kMB);
        }
        EXPECT_TRUE(ProjectArena::Holds(document.front()));
        EXPECT_GT(HeldMemory().resident, before.resident + 40 * kMB);
        // Freed outside the scope, as a closed document's blocks are.
        Free(document);
    }
    const HeldMemory after;
    EXPECT_LT(after.committed, before.committed + 2 * kMB);
    EXPECT_LT(after.resident, before.resident + 2 * kMB);
}

TEST(ProjectArena, ABlockThatOutlivesItsArenaKeepsItsContentAndOnlyItsPage) {
    GiveBackFreeHeapMemory();
    const HeldMemory before;
    std::vector<void*> document;
    document.reserve(100000);
    char* kept = nullptr;
    {
        ProjectArena arena;
        const ProjectArena::Scope scope(&arena);
        document = Blocks(32 * kMB);
        kept = static_cast<char*>(std::malloc(100));
        std::strcpy(kept, "kept after the arena went");
        Free(document);
    }
    const HeldMemory after;
    EXPECT_LT(after.committed, before.committed + 2 * kMB);
    EXPECT_LT(after.resident, before.resident + 2 * kMB);
    EXPECT_STREQ(kept, "kept after the arena went");
    EXPECT_FALSE(ProjectArena::Holds(kept)) << "the thread's own heap took it over";
    std::free(kept);
}

// Blocks of each kind of page (small, large, one of its own) that outlive their document after more than a segment
// of the document's blocks: they keep their content, and what they keep resident is about their size, through two
// later documents that take the arena's place and write all their blocks.
TEST(ProjectArena, BlocksThatOutliveTheirDocumentStayIntactWhileLaterDocumentsComeAndGo) {
    const std::size_t sizes[] = {100, 200 * 1024, 20 * kMB};
    GiveBackFreeHeapMemory();
    const HeldMemory before;
    std::vector<char*> kept;
    std::size_t keptBytes = 0;
    for (int document = 0; document < 3; ++document) {
        ProjectArena arena;
        const ProjectArena::Scope scope(&arena);
        std::vector<void*> blocks = Blocks(40 * kMB);
        if (document == 0) {
            for (const std::size_t size : sizes) {
                kept.push_back(static_cast<char*>(std::malloc(size)));
                std::memset(kept.back(), 'k', size);
                keptBytes += size;
            }
        }
        Free(blocks);
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_FALSE(ProjectArena::Holds(kept[i]));
        const std::string expected(sizes[i], 'k');
        EXPECT_EQ(std::memcmp(kept[i], expected.data(), sizes[i]), 0) << "the block of " << sizes[i] << " bytes";
    }
    EXPECT_LT(ResidentBytes(), before.resident + keptBytes + 4 * kMB);
    for (char* block : kept)
        std::free(block);
}

TEST(ProjectArena, WhatADocumentFreesServesItAgainWithoutFaultingItsPagesIn) {
    ProjectArena arena;
    const ProjectArena::Scope scope(&arena);
    std::vector<void*> blocks = Blocks(32 * kMB);
    Free(blocks);
    const long faults = Faults();
    blocks = Blocks(32 * kMB);
    EXPECT_LT(Faults() - faults, 2000) << "a fault for every 4 KB page would be some 8,000";
    Free(blocks);
}

// The bytes a document is expected to take are mapped as its arena is made.
TEST(ProjectArena, ADocumentsExpectedPagesAreMappedBesideItsThread) {
#ifndef MADV_POPULATE_WRITE
    GTEST_SKIP() << "the system cannot map pages ahead";
#endif
    const long faults = Faults();
    ProjectArena arena(64 * kMB);
    EXPECT_LT(Faults() - faults, 1000) << "mapping 64 MB here would take some 16,000";
    const ProjectArena::Scope scope(&arena);
    std::vector<void*> blocks = Blocks(48 * kMB);
    Free(blocks);
}

// Where no thread can start, the arena's thread maps the pages itself, all in one call before its first block.
TEST(ProjectArena, ADocumentsExpectedPagesComeInBulkWhereNoThreadCanStart) {
#ifndef MADV_POPULATE_WRITE
    GTEST_SKIP() << "the system cannot map pages ahead";
#endif
    const ThreadStart previous = ReplaceThreadStart([](std::function<void()>) -> std::jthread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    });
    {
        ProjectArena arena(64 * kMB);
        const ProjectArena::Scope scope(&arena);
        const long faults = Faults();
        std::vector<void*> blocks = Blocks(48 * kMB);
        EXPECT_LT(Faults() - faults, 1000) << "a fault for every 4 KB page would be some 12,000";
        Free(blocks);
    }
    ReplaceThreadStart(previous);
}

// More than any size guessed ahead: the block is not written, so it takes address space only.
TEST(ProjectArena, ADocumentLargerThanAnyGuessFindsItsMemory) {
    ProjectArena arena;
    const ProjectArena::Scope scope(&arena);
    void* block = std::malloc(std::size_t(4) << 30);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(ProjectArena::Holds(block));
    std::free(block);
}

// Blocks handed to other threads and freed there while the arena's thread goes on allocating and freeing, then
// drops the arena: each freer checks its blocks' content first, so a block given to two owners shows there.
TEST(ProjectArena, BlocksFreedOnOtherThreadsGoBackWithTheArena) {
    GiveBackFreeHeapMemory();
    const HeldMemory before;
    constexpr std::size_t kThreads = 4;
    for (int round = 0; round < 3; ++round) {
        std::vector<void*> handed;
        handed.reserve(200000);
        std::atomic<bool> go{false};
        std::vector<std::jthread> freers;
        {
            ProjectArena arena;
            const ProjectArena::Scope scope(&arena);
            handed = Blocks(24 * kMB);
            for (std::size_t t = 0; t < kThreads; ++t)
                freers.push_back(StartThread([&handed, &go, t] {
                    while (!go.load())
                        std::this_thread::yield();
                    for (std::size_t i = t; i < handed.size(); i += kThreads) {
                        EXPECT_EQ(*static_cast<const unsigned char*>(handed[i]), 0x5a);
                        std::free(handed[i]);
                    }
                }));
            go = true;
            for (int again = 0; again < 20; ++again) {
                std::vector<void*> own = Blocks(kMB);
                Free(own);
            }
            freers.clear();
        }
        const HeldMemory after;
        EXPECT_LT(after.committed, before.committed + 4 * kMB) << "round " << round;
        EXPECT_LT(after.resident, before.resident + 4 * kMB) << "round " << round;
    }
}

TEST(ProjectArena, ScopesNestAndAScopeOfNoArenaAllocatesOutsideArenas) {
    ProjectArena arena;
    const auto allocatedHere = [] {
        void* block = std::malloc(64);
        const bool held = ProjectArena::Holds(block);
        std::free(block);
        return held;
    };
    EXPECT_FALSE(allocatedHere());
    {
        const ProjectArena::Scope scope(&arena);
        EXPECT_TRUE(allocatedHere());
        {
            const ProjectArena::Scope outside(nullptr);
            EXPECT_FALSE(allocatedHere());
        }
        EXPECT_TRUE(allocatedHere());
    }
    EXPECT_FALSE(allocatedHere());
}

TEST(ProjectArena, AScopeOnAnotherThreadTakesNothingFromTheArena) {
    ProjectArena arena;
    bool held = true;
    StartThread([&arena, &held] {
        const ProjectArena::Scope scope(&arena);
        void* block = std::malloc(64);
        held = ProjectArena::Holds(block);
        std::free(block);
    }).join();
    EXPECT_FALSE(held);
}

} // namespace
