#include "platform/ArenaSpace.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <mimalloc.h>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <sys/sysinfo.h>

namespace {

// mimalloc's segments, each one block of an arena, and the slices its pages are made of.
constexpr std::uintptr_t kSegment = std::uintptr_t(32) << 20;
constexpr std::uintptr_t kSlice = std::uintptr_t(64) << 10;
// Documents open at once, with the build's copies of them.
constexpr std::size_t kSpaces = 8;
// mimalloc knows its blocks by a map of the addresses under 20 TB, which it allocates from 2 TB up; the spaces lie
// from 8 TB up, each at most 1 TB.
constexpr std::uintptr_t kTB = std::uintptr_t(1) << 40;
constexpr std::uintptr_t kSpacesStart = 8 * kTB;
constexpr std::uintptr_t kKnownEnd = 20 * kTB;

std::uintptr_t Down(std::uintptr_t address, std::uintptr_t unit) {
    return address / unit * unit;
}
std::uintptr_t Up(std::uintptr_t address, std::uintptr_t unit) {
    return Down(address + unit - 1, unit);
}

// The system's memory and swap: more than any document can take.
std::size_t SpaceBytes() {
    struct sysinfo info {};
    if (sysinfo(&info) != 0)
        return 0;
    return std::min(Up((std::uintptr_t(info.totalram) + info.totalswap) * info.mem_unit, kSegment), kTB);
}

// Address space only, until pages are written, aligned as mimalloc's arenas are; null where the system gives none
// where mimalloc knows its blocks.
char* MapSpace(std::size_t index, std::size_t bytes) {
    const std::uintptr_t size = bytes + kSegment;
    void* const hint = reinterpret_cast<void*>(kSpacesStart + index * kTB);
    void* const mapped = mmap(hint, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto begin = reinterpret_cast<std::uintptr_t>(mapped);
    if (begin + size > kKnownEnd) {
        munmap(mapped, size);
        return nullptr;
    }
    const std::uintptr_t start = Up(begin, kSegment);
    if (start > begin)
        munmap(mapped, start - begin);
    munmap(reinterpret_cast<void*>(start + bytes), begin + kSegment - start);
    return reinterpret_cast<char*>(start);
}

// The head of a segment, where mimalloc keeps its own records of the segment's pages: the part of the segment before
// the first page mimalloc places in it, read off the first block of the first heap in a space (0 until then).
std::atomic<std::uintptr_t> g_segmentHead{0};

// An address range, [begin, end).
struct Range {
    std::uintptr_t begin;
    std::uintptr_t end;
    bool operator<(const Range& other) const { return begin < other.begin; }
};

// The ranges of the space that blocks still live in: the pages of the blocks of the thread's heap that lie there
// (without allocating: the heap is being walked), with the head of each of their segments, and whole the segments
// whose blocks belong to no heap of this thread.
class KeptRanges {
public:
    KeptRanges(std::uintptr_t begin, std::uintptr_t end) : m_begin(begin), m_end(end) {
        mi_heap_visit_blocks(mi_heap_get_backing(), false, &KeptRanges::Visit, this);
        std::sort(m_ranges.begin(), m_ranges.begin() + std::ptrdiff_t(m_count));
        const std::size_t pages = m_count;
        const std::uintptr_t head = g_segmentHead.load();
        for (std::uintptr_t segment = begin; segment < end; segment += kSegment) {
            // mimalloc finds the segment of an address a byte before it.
            if (!mi_is_in_heap_region(reinterpret_cast<void*>(segment + 1)))
                continue;
            const Range* const first = m_ranges.data();
            const Range* const after = std::upper_bound(first, first + pages, Range{segment + kSegment - 1, 0});
            const bool pagesHere = after != first && (after - 1)->end > segment;
            Add({segment, segment + (pagesHere && head != 0 ? head : kSegment)});
        }
        std::sort(m_ranges.begin(), m_ranges.begin() + std::ptrdiff_t(m_count));
    }

    // The parts of the space outside every kept range, each handed to `free` once.
    // None where there were too many ranges to record.
    template <class Free> void ForEachFree(Free free) const {
        if (m_full)
            return;
        std::uintptr_t from = m_begin;
        for (std::size_t i = 0; i < m_count; ++i) {
            if (m_ranges[i].begin > from)
                free(from, m_ranges[i].begin);
            from = std::max(from, m_ranges[i].end);
        }
        if (from < m_end)
            free(from, m_end);
    }

private:
    static bool Visit(const mi_heap_t*, const mi_heap_area_t* area, void*, std::size_t, void* self) {
        auto& kept = *static_cast<KeptRanges*>(self);
        const auto blocks = reinterpret_cast<std::uintptr_t>(area->blocks);
        if (blocks >= kept.m_begin && blocks < kept.m_end)
            kept.Add({Down(blocks, kSlice), Up(blocks + area->reserved, kSlice)});
        return true;
    }
    void Add(const Range& range) {
        if (m_count == m_ranges.size()) {
            m_full = true;
            return;
        }
        m_ranges[m_count++] = range;
    }

    const std::uintptr_t m_begin;
    const std::uintptr_t m_end;
    std::array<Range, 2048> m_ranges{};
    std::size_t m_count = 0;
    bool m_full = false;
};

std::mutex g_spacesMutex;
std::array<ArenaSpace*, kSpaces> g_spaces{};
// The spaces' records, kept for the program's life as mimalloc keeps its arenas.
alignas(ArenaSpace) std::byte g_records[kSpaces][sizeof(ArenaSpace)];
bool g_noMoreSpaces = false;

} // namespace

ArenaSpace::ArenaSpace(char* start, std::size_t bytes, int arena) : m_start(start), m_bytes(bytes), m_arena(arena) {}

ArenaSpace* ArenaSpace::Take() {
    const std::lock_guard lock(g_spacesMutex);
    for (ArenaSpace*& space : g_spaces) {
        if (space && !space->m_taken) {
            space->m_taken = true;
            return space;
        }
        if (space || g_noMoreSpaces)
            continue;
        const std::size_t index = std::size_t(&space - g_spaces.data());
        const std::size_t bytes = SpaceBytes();
        char* const start = bytes == 0 ? nullptr : MapSpace(index, bytes);
        if (!start) {
            g_noMoreSpaces = true;
            return nullptr;
        }
        mi_arena_id_t arena = 0;
        if (!mi_manage_os_memory_ex(start, bytes, true, false, true, -1, true, &arena)) {
            munmap(start, bytes);
            g_noMoreSpaces = true;
            return nullptr;
        }
        space = new (g_records[index]) ArenaSpace(start, bytes, arena);
        return space;
    }
    return nullptr;
}

mi_heap_s* ArenaSpace::NewHeap() {
    mi_heap_t* const heap = mi_heap_new_in_arena(m_arena);
    if (heap && g_segmentHead.load() == 0 && !mi_is_in_heap_region(m_start + 1)) {
        // The space's first page goes right after the head of its first segment.
        void* const first = mi_heap_malloc(heap, 1);
        const auto offset = reinterpret_cast<std::uintptr_t>(first) - reinterpret_cast<std::uintptr_t>(m_start);
        g_segmentHead.store(first && offset < kSegment ? Down(offset, kSlice) : kSegment);
        mi_free(first);
    }
    return heap;
}

void ArenaSpace::Release() {
    mi_heap_collect(mi_heap_get_backing(), true);
    const std::lock_guard lock(g_spacesMutex);
    m_taken = false;
    // Blocks that outlived the documents of the other spaces may have gone since.
    for (ArenaSpace* space : g_spaces)
        if (space && !space->m_taken)
            space->GiveBackFreePages();
}

void ArenaSpace::GiveBackFreePages() const {
    const auto begin = reinterpret_cast<std::uintptr_t>(m_start);
    const KeptRanges kept(begin, begin + m_bytes);
    kept.ForEachFree([](std::uintptr_t from, std::uintptr_t to) {
        madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
    });
}

void ArenaSpace::Populate([[maybe_unused]] std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    madvise(m_start, Up(std::min(bytes, m_bytes), kSlice), MADV_POPULATE_WRITE); // a hint: failure is harmless
#endif
}
