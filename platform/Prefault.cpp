#include "platform/Prefault.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

void PrefaultForWrite([[maybe_unused]] void* data, std::size_t bytes) {
    constexpr std::size_t kSmallest = 256 * 1024;
    if (bytes < kSmallest)
        return;
#ifdef MADV_POPULATE_WRITE
    // Only pages inside the block: the pages at its ends may hold other blocks.
    const auto size = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + size - 1) & ~(size - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(size - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE); // a hint: failure is harmless
#endif
}
