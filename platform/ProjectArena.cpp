#include "platform/ProjectArena.h"

#include "platform/ArenaSpace.h"

#include <cstdlib>
#include <mimalloc.h>

namespace {

// Where mimalloc does not serve malloc (the sanitizers' allocators or memcheck's serve it), arenas take no effect.
bool MimallocServesMalloc() {
    void* const block = std::malloc(1);
    const bool served = mi_is_in_heap_region(block);
    std::free(block);
    return served;
}

const bool kArenas = MimallocServesMalloc();

} // namespace

ProjectArena::ProjectArena(std::size_t expected)
    : m_space(kArenas ? ArenaSpace::Take() : nullptr), m_heap(m_space   ? m_space->NewHeap()
                                                              : kArenas ? mi_heap_new()
                                                                        : nullptr),
      m_thread(std::this_thread::get_id()) {
    if (m_space)
        m_space->Populate(expected);
}

ProjectArena::~ProjectArena() {
    if (m_heap)
        mi_heap_delete(m_heap);
    if (m_space)
        m_space->Release();
    else if (m_heap)
        mi_heap_collect(mi_heap_get_backing(), true);
}

ProjectArena::Scope::Scope(ProjectArena* arena) : m_previous(kArenas ? mi_heap_get_default() : nullptr) {
    if (!m_previous)
        return;
    if (!arena)
        mi_heap_set_default(mi_heap_get_backing());
    else if (arena->m_heap && arena->m_thread == std::this_thread::get_id())
        mi_heap_set_default(arena->m_heap);
}

ProjectArena::Scope::~Scope() {
    if (m_previous)
        mi_heap_set_default(m_previous);
}

bool ProjectArena::Holds(const void* block) {
    return kArenas && block && mi_is_in_heap_region(block) && !mi_heap_contains_block(mi_heap_get_backing(), block);
}
