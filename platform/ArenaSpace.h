#pragma once
#include <cstddef>
#include <cstdint>

struct mi_heap_s;

// Address space the program maps once and hands to mimalloc as an exclusive arena, which serves one document's heap
// at a time. The space is as large as the system's memory and swap together, so a document never finds it full.
// While a document uses it, the pages it is expected to take are mapped in one call, and mimalloc never gives them
// back by itself (they are handed over as committed): frees make no system call. Once the document's heap has
// gone, Release gives back in a few calls every part of the space that holds no block; the blocks that outlived the
// document keep their pages.
class ArenaSpace {
public:
    // A space that no heap uses, mapped when none is free; null where none can be had (the system refuses the
    // mapping, or mimalloc has no arena left): the document then takes its blocks where any other block comes from.
    static ArenaSpace* Take();

    // A heap of the calling thread whose blocks come from this space only.
    mi_heap_s* NewHeap();
    // Maps the first `bytes` of the space in one call, as a heap in it takes them first: a page fault for each 4 KB
    // page costs several microseconds under virtualisation.
    void Populate(std::size_t bytes);

    // On the thread whose heap in this space has just been deleted: gives the pages that hold no block back to the
    // system, those of the other spaces no heap uses too, and the space to the next document.
    void Release();

    ArenaSpace(const ArenaSpace&) = delete;
    ArenaSpace& operator=(const ArenaSpace&) = delete;

private:
    ArenaSpace(char* start, std::size_t bytes, int arena);
    ~ArenaSpace() = default;
    // Where no heap uses the space: gives back its pages that hold no block.
    void GiveBackFreePages() const;

    char* const m_start;
    const std::size_t m_bytes;
    const int m_arena;
    bool m_taken = true;
};
