#pragma once
#include <cstddef>

// What the program asks of the C library's heaps beyond blocks.
namespace Heap {

// Room on the main thread's heap for a large document about to be read into it. The heap grows by the room at
// once, and the room is backed by huge pages where the system gives them on request, so filling it takes a page
// fault every 2 MB instead of every 4 KB: under virtualisation each fault costs microseconds, and reading a large
// project takes tens of thousands. From the first call on, the heaps keep the memory freed at their tops instead
// of giving it back (so a document read again needs no room), and take blocks of up to 32 MB themselves.
// Makes the free room at the heap's top at least `bytes`; nothing on any other thread, or where it cannot grow.
void ReserveRoom(std::size_t bytes);

// Merges the small blocks the calling thread's heap keeps aside freed. The heap merges them with their neighbours
// only at some later large request, which then pays for all of them while it holds the heap's lock, and every
// thread that frees a block of that heap meanwhile waits. A thread that has freed much calls this while no other
// thread holds blocks of its heap.
void MergeFreedBlocks();

} // namespace Heap
