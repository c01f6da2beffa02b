#pragma once
#include <cstddef>

// What the program holds, by its allocator's own figures and by the system's.

// The bytes the allocator has committed from the system, for every thread: the pages of the blocks alive and of
// what it keeps free.
std::size_t HeapCommittedBytes();

// The bytes of the blocks alive in this thread's heap.
std::size_t HeapBytesInUse();

// The resident bytes of the process (VmRSS).
std::size_t ResidentBytes();

// What the process holds when made: the allocator's committed bytes and the resident bytes.
struct HeldMemory {
    std::size_t committed = HeapCommittedBytes();
    std::size_t resident = ResidentBytes();
};

// Makes the allocator give back to the system every page that this thread holds free now.
void GiveBackFreeHeapMemory();
