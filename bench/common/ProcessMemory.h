#pragma once
#include <string>

// The kB of a field of /proc/self/status ("VmHWM", "VmRSS").
long StatusKb(const std::string& field);

// Makes the peak resident memory start again from the present, after the allocator has given back what it holds
// free, so that the peak shows what the work after it adds.
void ResetPeak();

// The page faults the process has taken that needed no disk read: each first touch of a page the heap was given.
long MinorFaults();
