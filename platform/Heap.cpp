#include "platform/Heap.h"
#include "platform/ThreadStart.h"

#include <algorithm>
#include <barrier>
#include <cstdint>
#include <malloc.h>
#include <mutex>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kLargestHeapBlock = 32 << 20; // the most the heap takes on itself
constexpr int kKeptAtTop = 1 << 30;
constexpr int kMappedBlocks = 65536; // the C library's own limit of blocks mapped alone
constexpr std::uintptr_t kHugePage = 2 << 20;
// Above the sizes the heap keeps aside, so that freeing it looks at the heap's top.
constexpr std::size_t kLargeRequest = 64 << 10;

bool OnMainThread() {
    return gettid() == getpid();
}

std::mutex g_keptAtTopMutex;
int g_givingBack = 0; // the GivingBack alive; guarded by g_keptAtTopMutex

// Whether the heaps keep the memory freed at their tops, and set small freed blocks aside unmerged (the C library's
// default size, 64 * sizeof(size_t) / 4): one set aside is merged into the top, and so given back, only later.
void KeepAtTop(bool keep) {
    mallopt(M_TRIM_THRESHOLD, keep ? kKeptAtTop : 0);
    mallopt(M_MXFAST, keep ? 64 * int(sizeof(std::size_t)) / 4 : 0);
}

void Settings() {
    static std::once_flag settings;
    std::call_once(settings, [] {
        mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
        const std::lock_guard lock(g_keptAtTopMutex);
        KeepAtTop(g_givingBack == 0);
    });
}

// The span of the main heap advised to be backed by huge pages; main thread only.
std::uintptr_t g_advisedBegin = 0;
std::uintptr_t g_advisedEnd = 0;

void WithdrawHugePageAdvice() {
    if (!OnMainThread() || g_advisedEnd <= g_advisedBegin)
        return;
    // Only up to the heap's end: past it the pages are no longer mapped.
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto heapEnd = reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(page - 1);
    const std::uintptr_t end = std::min(g_advisedEnd, heapEnd);
    if (end > g_advisedBegin)
        madvise(reinterpret_cast<void*>(g_advisedBegin), end - g_advisedBegin, MADV_NOHUGEPAGE);
    g_advisedBegin = g_advisedEnd = 0;
}

// A large block taken and freed on the calling thread's heap: freeing it looks at the heap's top.
void FreeLargeBlock() {
    void* volatile block = malloc(kLargeRequest); // volatile: a compiler may leave out a block freed unused
    free(block);
}

// The heaps of threads that have ended wait for the next threads, and give their tops back only at a large free
// on them: short threads free such a block, all alive until each has, so that each takes another of those heaps.
void FreeLargeBlocksOnEndedThreadsHeaps() {
    const auto count = std::ptrdiff_t(std::max(1u, std::thread::hardware_concurrency()) * 2);
    std::barrier together(count);
    std::vector<std::jthread> threads;
    threads.reserve(std::size_t(count));
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        std::jthread thread = TryStartThread([&together] {
            FreeLargeBlock();
            together.arrive_and_wait();
        });
        if (thread.joinable())
            threads.push_back(std::move(thread));
        else
            together.arrive_and_drop(); // a thread that cannot start takes no heap
    }
}

} // namespace

void Heap::ReserveRoom(std::size_t bytes) {
    // Only the main thread's heap grows at the program break.
    if (!OnMainThread())
        return;
    Settings();
    // What the heap holds free already, from a document read before, serves the new one first: the room is
    // only the rest, so that reading the same document again does not grow the heap.
    const struct mallinfo2 info = mallinfo2();
    const std::size_t freeBelowTop = info.fordblks - info.keepcost;
    if (freeBelowTop >= bytes)
        return;
    bytes -= freeBelowTop;
    if (info.keepcost >= bytes)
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
    if (end > begin && madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE) == 0) {
        // A hint: failure is harmless.
        g_advisedBegin = g_advisedEnd > g_advisedBegin ? std::min(g_advisedBegin, begin) : begin;
        g_advisedEnd = std::max(g_advisedEnd, end);
    }
    free(room);
}

void Heap::GiveBackTop() {
    if (!OnMainThread())
        return;
    Settings();
    const std::lock_guard lock(g_keptAtTopMutex);
    if (g_givingBack > 0)
        return; // the top goes at once meanwhile
    KeepAtTop(false);
    FreeLargeBlock();
    KeepAtTop(true);
}

Heap::GivingBack::GivingBack() {
    Settings();
    const std::lock_guard lock(g_keptAtTopMutex);
    if (g_givingBack++ == 0)
        KeepAtTop(false);
}

Heap::GivingBack::~GivingBack() {
    WithdrawHugePageAdvice();
    // Merges the blocks every heap keeps aside freed, and gives back the pages of their free blocks; the top of a
    // heap other than the main one only goes at a large free on it: that of the calling thread's heap, and from the
    // main thread those of the threads that have ended.
    malloc_trim(0);
    FreeLargeBlock();
    if (OnMainThread())
        FreeLargeBlocksOnEndedThreadsHeaps();
    const std::lock_guard lock(g_keptAtTopMutex);
    if (--g_givingBack == 0)
        KeepAtTop(true);
}
