/*
 * Reaches the catalog through the installed ladder host; null without one.
 */
#include "ladder/LadderCatalog.h"

#include "ladder/LadderHost.h"

const LadderCatalog* GetLadderCatalog() {
    const LadderHost* host = GetLadderHost();
    return host ? host->GetCatalog() : nullptr;
}
