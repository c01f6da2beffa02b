/*
 * Returns the C library's free heap memory to the system, keeping no padding.
 */
#include "platform/Heap.h"

#include <malloc.h>

void GiveBackFreeHeapMemory() {
    malloc_trim(0);
}
