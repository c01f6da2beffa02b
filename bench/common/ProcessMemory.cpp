/*
 * Reads this process's memory figures from Linux's /proc files and from getrusage.
 */
#include "bench/common/ProcessMemory.h"

#include "tests/support/HeapMemory.h"

#include <fstream>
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
    GiveBackFreeHeapMemory();
    // Writing 5 to clear_refs makes the kernel reset VmHWM to the present resident size.
    std::ofstream("/proc/self/clear_refs") << "5";
}

long MinorFaults() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}
