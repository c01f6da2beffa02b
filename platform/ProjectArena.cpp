#include "platform/ProjectArena.h"

#include <atomic>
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

// The allocator gives the pages that frees leave without blocks back to the system when it next frees a block in
// their segment at least this many milliseconds later: memory that work frees and takes again at once (the
// temporaries of a read, a layout or a build) stays, instead of going back to the system and faulting in again
// at great cost. While a project's memory goes back, the delay is one millisecond.
constexpr long kWorkingDelay = 25;
constexpr long kGivingBackDelay = 1;

// Set before main, so that the allocator never runs by other settings: the delay is not stretched by further
// frees (under steady freeing nothing would go back at all), and segments without blocks go back at once.
const bool g_delaysSet = [] {
    mi_option_set(mi_option_decommit_delay, kWorkingDelay);
    mi_option_set(mi_option_decommit_extend_delay, 0);
    mi_option_set(mi_option_segment_decommit_delay, 0);
    return true;
}();

std::atomic<int> g_givingBack{0};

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

ProjectArena::GivingBack::GivingBack() {
    if (g_givingBack.fetch_add(1) == 0)
        mi_option_set(mi_option_decommit_delay, kGivingBackDelay);
}

ProjectArena::GivingBack::~GivingBack() {
    if (g_givingBack.fetch_sub(1) == 1)
        mi_option_set(mi_option_decommit_delay, kWorkingDelay);
}
