#include "platform/ProjectArena.h"

#include <mimalloc.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TESSARO_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TESSARO_SANITIZED 1
#endif
#endif

namespace {

#ifdef TESSARO_SANITIZED
constexpr bool kArenas = false;
#else
constexpr bool kArenas = true;
#endif

// Set before main, so that the allocator never runs by other settings: the pages that frees leave without blocks
// go back to the system at once, with the free pages beside them, and so do segments without blocks.
const bool g_delaysSet = [] {
    mi_option_set(mi_option_decommit_delay, 0);
    mi_option_set(mi_option_decommit_extend_delay, 0);
    mi_option_set(mi_option_segment_decommit_delay, 0);
    return true;
}();

} // namespace

ProjectArena::ProjectArena() : m_heap(kArenas ? mi_heap_new() : nullptr), m_thread(std::this_thread::get_id()) {}

ProjectArena::~ProjectArena() {
    if (!m_heap)
        return;
    mi_heap_delete(m_heap);
    mi_collect(true);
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
