/*
 * Resolves the network handle's shared behaviour object through the ladder host's model
 * collection.
 */
#include "ladder/CNetworkControl.h"

#include "ladder/CModelCollection.h"
#include "ladder/LadderHost.h"

const CVisualModel* CNetworkControl::GetModel() const {
    const LadderHost* host = GetLadderHost();
    return host ? &host->GetModelCollection().GetNetworkControlModel() : nullptr;
}
