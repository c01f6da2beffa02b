#pragma once
#include <cstddef>
#include <cstdint>

// The memory of one document (or of one task on a thread of its own), apart from the rest of the heap. The blocks a
// thread allocates while a Scope of the arena lives on it (up to kLargestBlock bytes; larger ones come from the C
// library's heap) come from 2 MB ranges of the arena's own, backed by huge pages where the system gives them. Once the
// arena is dropped, each of its ranges goes back to the system whole as soon as no block of it is left, and serves the
// next arena: a document read after another one faults its memory in 2 MB at a time as the first did, and a closed one
// leaves the program holding what it held before, whatever else the program allocated meanwhile. Of a range where
// blocks outlive the arena (a cache of the program's filled while a document was read, say), only their 64 KB pages
// stay.
// An arena belongs to the thread that made it, which alone takes scopes of it and drops it; the blocks that thread
// frees serve the arena again while it lives, blocks freed elsewhere go back with their range. Arenas take effect
// in programs that link the allocator of platform/arena; elsewhere (the sanitizer builds) a scope changes nothing.
// Each binary keeps its own arenas: a shared library that links the platform layer exports none of these, so a
// program uses its own copy, the one its allocator reads.
#define PROJECT_ARENA_LOCAL __attribute__((visibility("hidden")))

class ProjectArena {
public:
    static constexpr std::size_t kLargestBlock = std::size_t(16) << 10;
    // The block sizes, from 16 bytes to kLargestBlock.
    static constexpr unsigned kClasses = 36;

    PROJECT_ARENA_LOCAL ProjectArena();
    PROJECT_ARENA_LOCAL ~ProjectArena();
    ProjectArena(const ProjectArena&) = delete;
    ProjectArena& operator=(const ProjectArena&) = delete;

    // While one lives on its thread, that thread's blocks come from the arena; with null (or an arena of another
    // thread), from the C library's heap as outside any scope. Scopes nest.
    class Scope {
    public:
        PROJECT_ARENA_LOCAL explicit Scope(ProjectArena* arena);
        PROJECT_ARENA_LOCAL ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ProjectArena* m_previous;
    };

    // The bytes of all ranges that arenas hold now, those of dropped arenas whose last blocks live on included
    // (whose pages without blocks went back already).
    PROJECT_ARENA_LOCAL static std::size_t HeldBytes();

    // For the allocator: a block of the arena in scope on this thread, null when there is none, the block is too
    // large or no range is left; whether a block is an arena's; the freeing of one; its usable size.
    PROJECT_ARENA_LOCAL static void* Allocate(std::size_t bytes);
    PROJECT_ARENA_LOCAL static bool Holds(const void* block);
    PROJECT_ARENA_LOCAL static void Free(void* block);
    PROJECT_ARENA_LOCAL static std::size_t UsableSize(const void* block);

private:
    PROJECT_ARENA_LOCAL void* AllocateHere(std::size_t bytes);
    PROJECT_ARENA_LOCAL char* NewPage(unsigned sizeClass);

    const std::uint64_t m_thread;
    void* m_freeBlocks[kClasses] = {};
    char* m_next[kClasses] = {};
    char* m_end[kClasses] = {};
    char* m_pageNext = nullptr;
    char* m_pageEnd = nullptr;
    // The ranges taken, linked through the range table: one more than the last one's index, 0 for none.
    std::uint32_t m_lastRange = 0;
};
