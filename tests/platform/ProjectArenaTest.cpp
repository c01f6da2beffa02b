// A document's blocks, allocated while a scope of its arena lives on the arena's thread, go back to the system as
// soon as the document and the arena have gone, range by range; a block that outlives the arena keeps its content
// and only its own range. Blocks allocated anywhere else are the C library's. Everything here allocates through
// the program's own allocation functions, as the program does.
#include "platform/ProjectArena.h"
#include "platform/ThreadStart.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kMB = std::size_t(1) << 20;
constexpr std::size_t kRange = 2 * kMB;

std::size_t Resident() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stoul(line.substr(6)) * 1024;
    }
    return 0;
}

// Blocks of `bytes` in all, of every size the arena serves, each written whole, as a document's are.
std::vector<void*> Blocks(std::size_t bytes) {
    std::vector<void*> blocks;
    std::size_t size = 16;
    for (std::size_t total = 0; total < bytes; total += size) {
        size = 16 + (size * 2654435761u) % ProjectArena::kLargestBlock;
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

TEST(ProjectArena, ADocumentGoneWithItsArenaGivesItsMemoryBack) {
    const std::size_t before = Resident();
    std::vector<void*> document;
    document.reserve(100000);
    {
        auto arena = std::make_unique<ProjectArena>();
        {
            const ProjectArena::Scope scope(arena.get());
            document = Blocks(48 * kMB);
        }
        EXPECT_GE(ProjectArena::HeldBytes(), 48 * kMB);
        EXPECT_GT(Resident(), before + 40 * kMB);
        Free(document);
    }
    EXPECT_EQ(ProjectArena::HeldBytes(), 0u);
    EXPECT_LT(Resident(), before + 4 * kMB);
}

TEST(ProjectArena, ABlockThatOutlivesItsArenaKeepsItsContentAndOnlyItsPage) {
    const std::size_t before = Resident();
    std::vector<void*> document;
    document.reserve(100000);
    char* kept = nullptr;
    {
        ProjectArena arena;
        const ProjectArena::Scope scope(&arena);
        document = Blocks(32 * kMB);
        kept = static_cast<char*>(std::malloc(100));
        std::strcpy(kept, "kept after the arena went");
        // Freed in the arena's scope, as a document's blocks are freed while it is open.
        Free(document);
    }
    EXPECT_EQ(ProjectArena::HeldBytes(), kRange);
    EXPECT_LT(Resident(), before + kMB);
    EXPECT_STREQ(kept, "kept after the arena went");
    std::free(kept);
    EXPECT_EQ(ProjectArena::HeldBytes(), 0u);
}

TEST(ProjectArena, BlocksFreedWhileTheArenaLivesServeItAgain) {
    ProjectArena arena;
    const ProjectArena::Scope scope(&arena);
    std::vector<void*> document = Blocks(16 * kMB);
    const std::size_t held = ProjectArena::HeldBytes();
    Free(document);
    document = Blocks(16 * kMB);
    EXPECT_EQ(ProjectArena::HeldBytes(), held);
    Free(document);
}

// The allocation functions keep their contracts for the arena's blocks.
TEST(ProjectArena, TheAllocationFunctionsKeepTheirContracts) {
    const struct {
        const char* what;
        std::function<void()> check;
    } cases[] = {
        {"calloc clears a block used before",
         [] {
             void* used = std::malloc(200);
             std::memset(used, 0xff, 200);
             std::free(used);
             auto* cleared = static_cast<unsigned char*>(std::calloc(25, 8));
             for (int i = 0; i < 200; ++i)
                 ASSERT_EQ(cleared[i], 0) << "at " << i;
             std::free(cleared);
         }},
        {"calloc refuses a size that overflows",
         [] {
             errno = 0;
             volatile std::size_t huge = std::size_t(1) << 40; // not seen as too large when compiled
             EXPECT_EQ(std::calloc(huge, huge), nullptr);
             EXPECT_EQ(errno, ENOMEM);
         }},
        {"realloc keeps the content while growing past the largest arena block and shrinking",
         [] {
             auto* text = static_cast<char*>(std::malloc(10));
             std::strcpy(text, "ladder");
             for (std::size_t size : {std::size_t(40), std::size_t(5000), ProjectArena::kLargestBlock + 1,
                                      std::size_t(3) * kMB, std::size_t(20)}) {
                 text = static_cast<char*>(std::realloc(text, size));
                 ASSERT_NE(text, nullptr);
                 EXPECT_STREQ(text, "ladder") << "at " << size;
             }
             std::free(text);
         }},
        {"realloc of null allocates",
         [] {
             void* block = std::realloc(nullptr, 64);
             ASSERT_NE(block, nullptr);
             std::memset(block, 1, 64);
             std::free(block);
         }},
        {"a block's usable size holds what was asked",
         [] {
             for (std::size_t size = 1; size <= ProjectArena::kLargestBlock; size = size * 3 + 1) {
                 void* block = std::malloc(size);
                 EXPECT_GE(malloc_usable_size(block), size);
                 std::free(block);
             }
         }},
    };
    ProjectArena arena;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what); // outside the scope: the test's own record is no block of the arena
        const ProjectArena::Scope scope(&arena);
        c.check();
    }
}

// Blocks handed to other threads and freed there, while the arena's thread goes on allocating and freeing.
TEST(ProjectArena, BlocksFreedOnOtherThreadsGoBackWithTheirRanges) {
    std::vector<void*> handed;
    handed.reserve(200000);
    {
        ProjectArena arena;
        const ProjectArena::Scope scope(&arena);
        handed = Blocks(24 * kMB);
        std::vector<std::jthread> threads;
        constexpr std::size_t kThreads = 4;
        for (std::size_t t = 0; t < kThreads; ++t)
            threads.push_back(StartThread([&handed, t] {
                for (std::size_t i = t; i < handed.size(); i += kThreads)
                    std::free(handed[i]);
            }));
        for (int round = 0; round < 20; ++round) {
            std::vector<void*> own = Blocks(kMB);
            Free(own);
        }
        threads.clear();
    }
    EXPECT_EQ(ProjectArena::HeldBytes(), 0u);
}

TEST(ProjectArena, AScopeOnAnotherThreadTakesNothingFromTheArena) {
    ProjectArena arena;
    StartThread([&arena] {
        const ProjectArena::Scope scope(&arena);
        std::vector<void*> blocks = Blocks(4 * kMB);
        Free(blocks);
    }).join();
    EXPECT_EQ(ProjectArena::HeldBytes(), 0u);
}

TEST(ProjectArena, BlocksLargerThanTheLargestOutliveTheArena) {
    char* large = nullptr;
    {
        ProjectArena arena;
        const ProjectArena::Scope scope(&arena);
        large = static_cast<char*>(std::malloc(ProjectArena::kLargestBlock + 1));
        std::memset(large, 'x', ProjectArena::kLargestBlock + 1);
    }
    EXPECT_EQ(ProjectArena::HeldBytes(), 0u);
    EXPECT_EQ(large[ProjectArena::kLargestBlock], 'x');
    std::free(large);
}

} // namespace
