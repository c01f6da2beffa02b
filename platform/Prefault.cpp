#include "platform/Prefault.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The whole pages of `size` inside the block; none when it holds none.
bool WholePages(void* data, std::size_t bytes, std::uintptr_t size, std::uintptr_t& begin, std::uintptr_t& end) {
    // Only pages inside the block: the pages at its ends may hold other blocks.
    begin = (reinterpret_cast<std::uintptr_t>(data) + size - 1) & ~(size - 1);
    end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(size - 1);
    return end > begin;
}

} // namespace

void AdviseHugePages(void* data, std::size_t bytes) {
    constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    if (WholePages(data, bytes, kHugePage, begin, end))
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE); // a hint: failure is harmless
}

void PrefaultForWrite(void* data, std::size_t bytes) {
    constexpr std::size_t kSmallest = 256 * 1024;
    if (bytes < kSmallest)
        return;
    AdviseHugePages(data, bytes);
#ifdef MADV_POPULATE_WRITE
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    if (WholePages(data, bytes, std::uintptr_t(sysconf(_SC_PAGESIZE)), begin, end))
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE); // a hint: failure is harmless
#endif
}
