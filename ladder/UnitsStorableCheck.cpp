#include "ladder/UnitsStorableCheck.h"

#include "ladder/CLadderDiagram.h"
#include "ladder/CLogicProg.h"
#include "ladder/CLogicProgCollection.h"
#include "ladder/CNetwork.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace {

// Below this many networks a part of its own costs more to start than it saves.
constexpr std::size_t kNetworksPerPart = 1024;

// The first network from `begin` to `end` whose diagram does not store; `end` when all do. The checks of one
// diagram touch only its own nodes.
std::size_t FirstRefused(const std::vector<CNetwork*>& networks, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
        try {
            networks[i]->GetDiagram().CheckStorable();
        } catch (...) {
            return i;
        }
    }
    return end;
}

} // namespace

void CheckUnitsStorable(const CLogicProgCollection& units) {
    std::vector<CNetwork*> networks;
    for (CLogicProg* unit : units.GetUnits()) {
        for (CNetwork* network : unit->GetNetworks())
            networks.push_back(network);
    }
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t parts = std::clamp<std::size_t>(networks.size() / kNetworksPerPart, 1, cores);
    const auto bound = [&](std::size_t part) { return networks.size() * part / parts; };
    std::vector<std::size_t> refused(parts);
    {
        std::vector<std::jthread> others;
        others.reserve(parts - 1);
        for (std::size_t part = 1; part < parts; ++part)
            others.emplace_back([&, part] { refused[part] = FirstRefused(networks, bound(part), bound(part + 1)); });
        refused[0] = FirstRefused(networks, 0, bound(1));
    }
    // The refusal itself is raised here, on the caller's thread, which names the network as storing it would.
    for (std::size_t part = 0; part < parts; ++part) {
        if (refused[part] != bound(part + 1))
            networks[refused[part]]->CheckStorable();
    }
}
