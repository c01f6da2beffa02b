#pragma once
#include <cstddef>

// Maps the pages of a large block that is about to be written whole in one call, instead of taking a page fault
// on the first touch of each 4 KB page: under virtualisation a fault costs several microseconds. Blocks under
// 256 KB, and systems that cannot do it, are left alone.
void PrefaultForWrite(void* data, std::size_t bytes);
