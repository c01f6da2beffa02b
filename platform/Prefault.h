#pragma once
#include <cstddef>

// How the pages of large blocks come in. Under virtualisation a page fault costs several microseconds, and a
// large block faults once per 4 KB page of it unless told otherwise.

// Asks for the block's whole 2 MB pages to be backed by huge pages, so that filling it faults once per 2 MB.
// Blocks under 2 MB, and systems that cannot do it, are left alone.
void AdviseHugePages(void* data, std::size_t bytes);

// Maps the pages of a large block that is about to be written whole in one call (huge pages where it can),
// instead of taking a page fault on the first touch of each page. Blocks under 256 KB, and systems that cannot
// do it, are left alone.
void PrefaultForWrite(void* data, std::size_t bytes);
