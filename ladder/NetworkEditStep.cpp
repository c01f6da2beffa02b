/*
 * Finds the network above an entity by walking its parent chain, then the program unit that owns
 * that network. It then records a change-network undo step, with a snapshot, into that unit's
 * history.
 */
#include "ladder/NetworkEditStep.h"

#include "ladder/CCmdChangeNetwork.h"
#include "ladder/CLogicProg.h"
#include "ladder/CNetwork.h"
#include "platform/PromptPort.h"

CNetwork* NetworkOf(CVisualEntity* entity) {
    for (; entity != nullptr; entity = entity->GetParent()) {
        if (auto* network = dynamic_cast<CNetwork*>(entity))
            return network;
    }
    return nullptr;
}

CLogicProg* StepUnitOf(CVisualEntity* entity) {
    CNetwork* network = NetworkOf(entity);
    auto* unit = network ? dynamic_cast<CLogicProg*>(network->GetParent()) : nullptr;
    // A unit whose GetNetworkNumber answers 0 for the network counts as none, so no step is
    // recorded for that network.
    return unit != nullptr && unit->GetNetworkNumber(network) != 0 ? unit : nullptr;
}

bool RecordNetworkStep(CVisualEntity* entity, int nameId) {
    CLogicProg* unit = StepUnitOf(entity);
    if (unit == nullptr)
        return false;
    CNetwork* network = NetworkOf(entity);
    auto step = std::make_unique<CCmdChangeNetwork>(PromptPort::LoadString(nameId));
    // The snapshot is taken at this call, so it holds the network as it stands when the step is
    // recorded.
    step->StoreNetworkSnapshot(*unit, *network);
    unit->RecordCommand(std::move(step));
    network->SetNeedsLayout(true);
    return true;
}
