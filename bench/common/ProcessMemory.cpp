#include "bench/common/ProcessMemory.h"

#include <fstream>
#include <malloc.h>
#include <sys/resource.h>

long StatusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    }
    return 0;
}

void ResetPeak() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

long MinorFaults() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void MergeFreedBlocks() {
    // Setting the fast-bin limit merges every fast bin first; the limit set is the default (64 * sizeof(size_t) / 4).
    mallopt(M_MXFAST, 64 * int(sizeof(size_t)) / 4);
}
