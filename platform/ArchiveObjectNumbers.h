#pragma once
#include "platform/PrefaultedAllocator.h"

#include <QtGlobal>

#include <cstdint>
#include <vector>

// The numbers a storing archive gave the objects it wrote, by address. Open addressing with linear probing:
// an archive of millions of objects looks up every one of them, and a node-based map spends most of the
// write time in cache misses. A slot follows from the address itself, so that objects lying side by side in
// memory, as a model's objects mostly do, are numbered in neighbouring slots and the table is walked nearly in
// order instead of at random.
class ArchiveObjectNumbers {
public:
    // The number of `object`, 0 while it has none; the caller fills it in. The reference holds until the next call.
    quint32& operator[](const void* object);
    // Starts fetching the part of the table where `object` is looked up, so that a look-up after some other work
    // finds it in the cache.
    void Prefetch(const void* object) const { __builtin_prefetch(&m_slots[HomeOf(object)]); }

private:
    struct Slot {
        const void* key = nullptr;
        quint32 number = 0;
    };

    // Where the search for `key` starts.
    std::size_t HomeOf(const void* key) const;
    std::size_t IndexOf(const void* key) const;
    void Grow();

    // A power of two; small at first, as most archives are an undo record or a clipboard copy of a few objects.
    using Slots = std::vector<Slot, PrefaultedAllocator<Slot>>;
    Slots m_slots = Slots(64);
    std::size_t m_used = 0;
};
