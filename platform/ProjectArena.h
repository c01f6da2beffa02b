#pragma once
#include <thread>

struct mi_heap_s;

// The memory of one document, apart from the rest of the heap: a heap of the program's allocator, mimalloc, which
// serves malloc and operator new for every thread of the program. The blocks a thread allocates while a Scope of
// the arena lives on it come from the arena's heap. What frees the document does goes back to the system, and
// dropping the arena gives back every page that holds no block any more; blocks that outlive it (a cache of the
// program's filled while a document was read, say) move to the thread's own heap and keep only their pages.
// An arena belongs to the thread that made it, which alone takes scopes of it and drops it; its blocks may be freed
// on any thread. Under the sanitizers, whose allocators serve the program, arenas take no effect.
class ProjectArena {
public:
    ProjectArena();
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
    mi_heap_s* const m_heap;
    const std::thread::id m_thread;
};
