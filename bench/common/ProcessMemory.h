#pragma once
#include <string>

// The kB of a field of /proc/self/status ("VmHWM", "VmRSS").
long StatusKb(const std::string& field);

// Makes the peak resident memory start again from the present, after the heap has given back what it holds
// free, so that the peak shows what the work after it adds.
void ResetPeak();

// The page faults the process has taken that needed no disk read: each first touch of a page the heap was given.
long MinorFaults();

// Ends the freeing of blocks freed before: the heap keeps small freed blocks aside and merges them with their
// neighbours only at some later, larger request, which then pays for all of them. After closing a large model
// this bills the closing, not whatever runs next. Nothing is given back to the system.
void MergeFreedBlocks();
