/*
 * Returns one fixed number, the same for every call and caller.
 */
#include "codegen/ProjectStreamVersion.h"

int ProjectStreamVersion() {
    return 10;
}
