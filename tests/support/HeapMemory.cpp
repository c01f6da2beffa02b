/*
 * Reads memory figures from mimalloc and from Linux's /proc, and asks mimalloc to return its free
 * pages.
 */
#include "tests/support/HeapMemory.h"

#include <fstream>
#include <mimalloc.h>
#include <string>

std::size_t HeapCommittedBytes() {
    std::size_t elapsed = 0;
    std::size_t user = 0;
    std::size_t system = 0;
    std::size_t resident = 0;
    std::size_t peakResident = 0;
    std::size_t committed = 0;
    std::size_t peakCommitted = 0;
    std::size_t faults = 0;
    // mi_process_info fills every out-parameter; only the committed figure is used.
    mi_process_info(&elapsed, &user, &system, &resident, &peakResident, &committed, &peakCommitted, &faults);
    return committed;
}

std::size_t HeapBytesInUse() {
    std::size_t bytes = 0;
    mi_heap_visit_blocks(
        mi_heap_get_default(), false,
        [](const mi_heap_t*, const mi_heap_area_t* area, void*, std::size_t, void* total) {
            *static_cast<std::size_t*>(total) += area->used * area->block_size;
            return true;
        },
        &bytes);
    return bytes;
}

std::size_t ResidentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stoul(line.substr(6)) * 1024;
    }
    // 0 when no VmRSS line is found, for example when /proc is not there.
    return 0;
}

void GiveBackFreeHeapMemory() {
    mi_collect(true);
}
