#include "platform/Heap.h"

#include <cstdint>
#include <malloc.h>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr int kLargestHeapBlock = 32 << 20; // the most the heap takes on itself
constexpr int kKeptAtTop = 1 << 30;
constexpr int kMappedBlocks = 65536; // the C library's own limit of blocks mapped alone
constexpr std::uintptr_t kHugePage = 2 << 20;
// Above the sizes the heap keeps aside, so that asking for it merges them.
constexpr std::size_t kLargeRequest = 64 << 10;

} // namespace

void Heap::ReserveRoom(std::size_t bytes) {
    // Only the main thread's heap grows at the program break.
    if (gettid() != getpid())
        return;
    static std::once_flag settings;
    std::call_once(settings, [] {
        mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
        mallopt(M_TRIM_THRESHOLD, kKeptAtTop);
    });
    if (mallinfo2().keepcost >= bytes)
        return;
    // One block from the top, which grows by it: only the pages at its two ends are written, so the advice
    // reaches the others before their first touch. Freed, it joins the top again.
    mallopt(M_MMAP_MAX, 0);
    void* room = malloc(bytes);
    mallopt(M_MMAP_MAX, kMappedBlocks);
    if (!room)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(room);
    const std::uintptr_t begin = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (start + bytes) & ~(kHugePage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE); // a hint: failure is harmless
    free(room);
}

void Heap::MergeFreedBlocks() {
    // Through a volatile pointer: a compiler may leave out a block freed unused.
    void* volatile block = malloc(kLargeRequest);
    free(block);
}
