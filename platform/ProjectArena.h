#pragma once
#include <cstddef>
#include <thread>

struct mi_heap_s;
class ArenaSpace;

// The memory of one document, apart from the rest of the heap: a heap of the program's allocator, mimalloc, which
// serves malloc and operator new for every thread of the program. The blocks a thread allocates while a Scope of
// the arena lives on it come from the arena's heap, which takes its pages from an address space of its own
// (platform/ArenaSpace.h): the pages it is expected to take mapped at once, kept while the document lives, so that
// its frees cost no system call, and given back in a few calls once the arena has gone. Blocks that outlive it (a cache
// of the program's filled while a document was read, say) move to the thread's own heap and keep their pages where they
// are. Where no space can be had, the arena's heap takes its pages where the thread's own heap does. An arena belongs
// to the thread that made it, which alone takes scopes of it and drops it; its blocks may be freed on any thread. Where
// another allocator serves malloc (the sanitizers', memcheck's), arenas take no effect.
class ProjectArena {
public:
    // `expected`: the bytes the document is expected to take, mapped beside the caller on a thread of
    // their own while the caller goes on (at once where they are few or no thread can start).
    explicit ProjectArena(std::size_t expected = 0);
    ~ProjectArena();
    ProjectArena(const ProjectArena&) = delete;
    ProjectArena& operator=(const ProjectArena&) = delete;

    // While one lives on its thread, that thread's blocks come from the arena; with null, from the thread's own
    // heap as outside any scope; with an arena of another thread, as before the scope. Scopes nest.
    class Scope {
    public:
        explicit Scope(ProjectArena* arena);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        mi_heap_s* m_previous;
    };

    // Whether a block that this thread allocated came from an arena rather than from the thread's own heap.
    static bool Holds(const void* block);

private:
    ArenaSpace* const m_space;
    mi_heap_s* const m_heap;
    const std::thread::id m_thread;
    // The thread that maps the expected pages beside the arena's; none when they were mapped at once.
    std::jthread m_mapping;
};
