#include "platform/ProjectArena.h"

#include <array>
#include <bit>
#include <atomic>
#include <mutex>
#include <utility>
#include <sys/mman.h>

namespace {

constexpr std::size_t kRange = std::size_t(2) << 20; // a huge page
constexpr std::size_t kPage = std::size_t(64) << 10; // blocks of one size class
constexpr std::size_t kPagesPerRange = kRange / kPage;
constexpr std::size_t kReserved = std::size_t(64) << 30;
constexpr std::size_t kRanges = kReserved / kRange;
constexpr std::size_t kPages = kReserved / kPage;
constexpr std::uint64_t kDropped = std::uint64_t(1) << 63;

// 16 to 128 bytes in steps of 16, then four steps to each power of two up to the largest block.
constexpr std::array<std::uint32_t, ProjectArena::kClasses> kClassSizes = [] {
    std::array<std::uint32_t, ProjectArena::kClasses> sizes{};
    std::size_t next = 0;
    for (std::uint32_t size = 16; size <= 128; size += 16)
        sizes[next++] = size;
    for (std::uint32_t group = 128; group < ProjectArena::kLargestBlock; group *= 2)
        for (std::uint32_t step = 1; step <= 4; ++step)
            sizes[next++] = group + step * group / 4;
    return sizes;
}();
static_assert(kClassSizes.back() == ProjectArena::kLargestBlock);

// The class of each size, by its sixteenths rounded up.
constexpr std::array<std::uint8_t, ProjectArena::kLargestBlock / 16 + 1> kClassBySixteenths = [] {
    std::array<std::uint8_t, ProjectArena::kLargestBlock / 16 + 1> classes{};
    std::uint8_t sizeClass = 0;
    for (std::size_t sixteenths = 0; sixteenths < classes.size(); ++sixteenths) {
        while (kClassSizes[sizeClass] < sixteenths * 16)
            ++sizeClass;
        classes[sixteenths] = sizeClass;
    }
    return classes;
}();

unsigned ClassOf(std::size_t bytes) {
    return kClassBySixteenths[(bytes + 15) / 16];
}

// A range of the reservation: nothing while its arena lives; once the arena is dropped, kDropped with the count of
// its pages that still hold blocks and the drop's own hold. Then the thread of its arena, the arena itself (which
// only that thread reads), and a link: to the arena's range taken before, or to the next free range (one more
// than its index; 0 ends the list).
struct Range {
    std::atomic<std::uint64_t> state{0};
    std::atomic<std::uint64_t> thread{0};
    ProjectArena* arena = nullptr;
    std::uint32_t link = 0;
};

// A page of a range: its size class, and its blocks alive, counted so that the arena's own thread never waits for
// another: that thread counts its blocks in `own` while the arena lives, the others count the blocks they free
// there in `shared`, below zero. The arena's drop adds `own` to `shared`, which then counts them all, and the
// free that empties the page brings it to zero.
struct Page {
    std::atomic<std::int32_t> shared{0};
    std::uint32_t own = 0;
    std::uint8_t sizeClass = 0;
};

Range g_ranges[kRanges];
Page g_pages[kPages];
std::atomic<char*> g_base{nullptr};
std::once_flag g_reservation;
std::mutex g_rangesMutex; // guards the free list and the ranges made accessible
std::uint32_t g_freeRanges = 0;
std::uint32_t g_rangesMade = 0;
std::atomic<std::size_t> g_heldRanges{0};

thread_local ProjectArena* t_arena = nullptr;
thread_local std::uint64_t t_thread = 0;
std::atomic<std::uint64_t> g_threads{0};

std::uint64_t ThisThread() {
    if (t_thread == 0)
        t_thread = g_threads.fetch_add(1, std::memory_order_relaxed) + 1;
    return t_thread;
}

// Address space only: a range becomes memory when an arena first takes it.
void Reserve() {
    void* mapped = mmap(nullptr, kReserved + kRange, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED)
        return;
    const auto aligned = (reinterpret_cast<std::uintptr_t>(mapped) + kRange - 1) & ~(kRange - 1);
    g_base.store(reinterpret_cast<char*>(aligned), std::memory_order_release);
}

char* Base() {
    return g_base.load(std::memory_order_relaxed);
}

std::size_t PageIndex(const void* block) {
    return std::size_t(static_cast<const char*>(block) - Base()) / kPage;
}

// The index of a range for `arena`, or -1 when none is left.
std::int64_t TakeRange(ProjectArena* arena, std::uint64_t thread) {
    std::call_once(g_reservation, Reserve);
    char* const base = g_base.load(std::memory_order_acquire);
    if (!base)
        return -1;
    const std::lock_guard lock(g_rangesMutex);
    std::uint32_t index = 0;
    if (g_freeRanges != 0) {
        index = g_freeRanges - 1;
        g_freeRanges = g_ranges[index].link;
    } else {
        if (g_rangesMade == kRanges)
            return -1;
        char* const start = base + std::size_t(g_rangesMade) * kRange;
        if (mprotect(start, kRange, PROT_READ | PROT_WRITE) != 0)
            return -1;
        madvise(start, kRange, MADV_HUGEPAGE); // a hint: the pages are 4 KB without it
        index = g_rangesMade++;
    }
    Range& range = g_ranges[index];
    range.thread.store(thread, std::memory_order_relaxed);
    range.arena = arena;
    g_heldRanges.fetch_add(1, std::memory_order_relaxed);
    return index;
}

// Gives `count` ranges from `first` on, which hold no blocks and belong to dropped arenas, back to the system in
// one call, and to the free list.
void GiveBack(std::size_t first, std::size_t count) {
    madvise(Base() + first * kRange, count * kRange, MADV_DONTNEED);
    const std::lock_guard lock(g_rangesMutex);
    for (std::size_t index = first; index < first + count; ++index) {
        Range& range = g_ranges[index];
        range.arena = nullptr;
        range.thread.store(0, std::memory_order_relaxed);
        range.state.store(0, std::memory_order_relaxed);
        range.link = g_freeRanges;
        g_freeRanges = std::uint32_t(index + 1);
    }
    g_heldRanges.fetch_sub(count, std::memory_order_relaxed);
}

// A page without blocks in a range of a dropped arena, which goes on holding the range meanwhile.
void GiveBackPage(std::size_t page) {
    madvise(Base() + page * kPage, kPage, MADV_DONTNEED);
}

// Ends `holds` holds (pages with blocks, or the drop's own) on a range of a dropped arena.
void Release(std::size_t index, std::uint64_t holds) {
    if (g_ranges[index].state.fetch_sub(holds, std::memory_order_acq_rel) - holds == kDropped)
        GiveBack(index, 1);
}

} // namespace

ProjectArena::ProjectArena() : m_thread(ThisThread()) {}

ProjectArena::~ProjectArena() {
    // Each range is held by its pages and by the drop while the pages' counts are joined. A range without blocks
    // then goes back at once: ranges taken one after another lie side by side, in either order, and each run of
    // them goes back in one call. A range whose blocks live on gives back its empty pages, and the rest as its
    // last blocks go.
    std::size_t runFirst = 0;
    std::size_t runCount = 0;
    for (std::uint32_t link = m_lastRange; link != 0;) {
        const std::size_t index = link - 1;
        link = g_ranges[index].link;
        g_ranges[index].state.store(kDropped | (kPagesPerRange + 1), std::memory_order_release);
        std::uint32_t emptyPages = 0; // a bit per page
        for (std::size_t i = 0; i < kPagesPerRange; ++i) {
            Page& page = g_pages[index * kPagesPerRange + i];
            const auto own = std::int32_t(std::exchange(page.own, 0));
            if (page.shared.fetch_add(own, std::memory_order_acq_rel) + own == 0)
                emptyPages |= std::uint32_t(1) << i;
        }
        if (emptyPages != ~std::uint32_t(0)) {
            for (std::size_t i = 0; i < kPagesPerRange; ++i)
                if (emptyPages & (std::uint32_t(1) << i))
                    GiveBackPage(index * kPagesPerRange + i);
            Release(index, std::size_t(std::popcount(emptyPages)) + 1);
        } else if (runCount > 0 && index + 1 == runFirst) {
            runFirst = index;
            ++runCount;
        } else if (runCount > 0 && index == runFirst + runCount) {
            ++runCount;
        } else {
            if (runCount > 0)
                GiveBack(runFirst, runCount);
            runFirst = index;
            runCount = 1;
        }
    }
    if (runCount > 0)
        GiveBack(runFirst, runCount);
}

ProjectArena::Scope::Scope(ProjectArena* arena) : m_previous(t_arena) {
    t_arena = arena && arena->m_thread == ThisThread() ? arena : nullptr;
}

ProjectArena::Scope::~Scope() {
    t_arena = m_previous;
}

std::size_t ProjectArena::HeldBytes() {
    return g_heldRanges.load(std::memory_order_relaxed) * kRange;
}

void* ProjectArena::Allocate(std::size_t bytes) {
    ProjectArena* const arena = t_arena;
    return arena && bytes <= kLargestBlock ? arena->AllocateHere(bytes) : nullptr;
}

void* ProjectArena::AllocateHere(std::size_t bytes) {
    const unsigned sizeClass = ClassOf(bytes);
    void* block = m_freeBlocks[sizeClass];
    if (block) {
        m_freeBlocks[sizeClass] = *static_cast<void**>(block);
    } else {
        const std::size_t size = kClassSizes[sizeClass];
        if (std::size_t(m_end[sizeClass] - m_next[sizeClass]) < size) {
            char* const page = NewPage(sizeClass);
            if (!page)
                return nullptr;
            m_next[sizeClass] = page;
            m_end[sizeClass] = page + kPage;
        }
        block = m_next[sizeClass];
        m_next[sizeClass] += size;
    }
    ++g_pages[PageIndex(block)].own;
    return block;
}

char* ProjectArena::NewPage(unsigned sizeClass) {
    if (m_pageNext == m_pageEnd) {
        const std::int64_t index = TakeRange(this, m_thread);
        if (index < 0)
            return nullptr;
        g_ranges[index].link = m_lastRange;
        m_lastRange = std::uint32_t(index + 1);
        m_pageNext = Base() + std::size_t(index) * kRange;
        m_pageEnd = m_pageNext + kRange;
    }
    char* const page = m_pageNext;
    m_pageNext += kPage;
    g_pages[PageIndex(page)].sizeClass = std::uint8_t(sizeClass);
    return page;
}

bool ProjectArena::Holds(const void* block) {
    const char* const base = Base();
    return base && std::uintptr_t(block) - std::uintptr_t(base) < kReserved;
}

void ProjectArena::Free(void* block) {
    const std::size_t page = PageIndex(block);
    const std::size_t index = page / kPagesPerRange;
    Range& range = g_ranges[index];
    // Only this thread drops the arena, so it lives while its range is not dropped.
    if (range.thread.load(std::memory_order_relaxed) == ThisThread() &&
        (range.state.load(std::memory_order_relaxed) & kDropped) == 0) {
        void*& freeBlocks = range.arena->m_freeBlocks[g_pages[page].sizeClass];
        *static_cast<void**>(block) = freeBlocks;
        freeBlocks = block;
        --g_pages[page].own;
        return;
    }
    // Below zero until the arena's drop: zero only once it is dropped and this was the page's last block.
    if (g_pages[page].shared.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    // The page still holds its range while it goes back.
    GiveBackPage(page);
    Release(index, 1);
}

std::size_t ProjectArena::UsableSize(const void* block) {
    return kClassSizes[g_pages[PageIndex(block)].sizeClass];
}
