#pragma once
#include <cstddef>

// What the program asks of the C library's heaps beyond blocks.
namespace Heap {

// Room on the main thread's heap for a large document about to be read into it. The heap grows by the room at
// once, and the room is backed by huge pages where the system gives them on request, so filling it takes a page
// fault every 2 MB instead of every 4 KB: under virtualisation each fault costs microseconds, and reading a large
// project takes tens of thousands. From the first call on (or the first GivingBack), the heaps keep the memory
// freed at their tops instead of giving it back, so that no free pays for that while others may wait on the heap,
// and take blocks of up to 32 MB themselves; a GivingBack gives it back when a whole document goes.
// Makes the free memory of the heap at least `bytes`, at its top as far as what it holds free within does not
// reach (a document read again takes that first); nothing on any other thread, or where it cannot grow.
void ReserveRoom(std::size_t bytes);

// Gives back the free memory at the top of the main thread's heap: what a read leaves there once the document
// took what it needs (its file's bytes, say), which a document read again would otherwise add on each time;
// nothing on any other thread.
void GiveBackTop();

// Made around the freeing of a whole document (a project closed or refused, the build's copy of one) by the
// thread that frees it, while no other thread holds blocks of the heap it frees into. While one lives, memory
// freed at the top of any heap goes back to the system at once; as it ends, the pages of the free blocks within
// every heap go back too, with the huge page advice of the rooms made so far (the kernel would fill those pages
// again), and the blocks the heaps keep aside freed are merged. On the main thread, the heaps left by threads that
// have ended give their tops back as well.
class GivingBack {
public:
    GivingBack();
    ~GivingBack();
    GivingBack(const GivingBack&) = delete;
    GivingBack& operator=(const GivingBack&) = delete;
};

} // namespace Heap
