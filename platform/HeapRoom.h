#pragma once
#include <cstddef>

// Room on the main thread's heap for a large document about to be read into it. The heap grows by the room at
// once, and the room is backed by huge pages where the system gives them on request, so filling it takes a page
// fault every 2 MB instead of every 4 KB: under virtualisation each fault costs microseconds, and reading a large
// project takes tens of thousands. From the first call on, the heap keeps the memory freed at its top instead of
// giving it back (so a document read again needs no room), and takes blocks of up to 32 MB from the heap as well.
namespace HeapRoom {

// Makes the free room at the heap's top at least `bytes`. Nothing on any other thread, or where the heap cannot
// grow.
void Reserve(std::size_t bytes);

} // namespace HeapRoom
