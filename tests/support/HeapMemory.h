#pragma once
#include <cstddef>

// What the program's allocator holds, by its own figures.

// The bytes the allocator has committed from the system, for every thread: the pages of the blocks alive and of
// what it keeps free.
std::size_t HeapCommittedBytes();

// The bytes of the blocks alive in this thread's heap.
std::size_t HeapBytesInUse();

// Makes the allocator give back to the system every page that this thread holds free now.
void GiveBackFreeHeapMemory();
