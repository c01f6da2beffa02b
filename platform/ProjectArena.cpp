#include "platform/ProjectArena.h"

#include "platform/ArenaSpace.h"
#include "platform/ThreadStart.h"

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

// Below this, a thread costs more than the mapping it would take off the caller.
constexpr std::size_t kMappedBesideFrom = std::size_t(8) << 20;

// Maps the space's first `bytes` on a thread of its own while the caller goes on; at once where that is little or
// no thread can start.
std::jthread MapBeside(ArenaSpace& space, std::size_t bytes) {
    std::jthread mapping;
    if (bytes >= kMappedBesideFrom)
        mapping = TryStartThread([&space, bytes] { space.Populate(bytes); });
    if (!mapping.joinable())
        space.Populate(bytes);
    return mapping;
}

} // namespace

ProjectArena::ProjectArena(std::size_t expected)
    : m_space(kArenas ? ArenaSpace::Take() : nullptr), m_heap(m_space   ? m_space->NewHeap()
                                                              : kArenas ? mi_heap_new()
                                                                        : nullptr),
      m_thread(std::this_thread::get_id()), m_mapping(m_space ? MapBeside(*m_space, expected) : std::jthread()) {}

ProjectArena::~ProjectArena() {
    // The space's pages are given back below: its mapping must be done by then.
    if (m_mapping.joinable())
        m_mapping.join();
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
