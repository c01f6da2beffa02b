/*
 * Gives the one process-wide recursive mutex that build walks and layouts share.
 */
#include "ladder/BuildWalkLock.h"

std::recursive_mutex& BuildWalkLock() {
    static std::recursive_mutex lock;
    return lock;
}
