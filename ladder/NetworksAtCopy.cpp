/*
 * Records each unit's name together with a NetworkRef for every one of its networks in list order.
 * Find looks up a unit by name and a network by 1-based number, and answers an empty reference for
 * an unknown unit or a number out of range.
 */
#include "ladder/NetworksAtCopy.h"

#include "ladder/CLogicProg.h"
#include "ladder/CLogicProgCollection.h"

#include <algorithm>

NetworksAtCopy NetworksAtCopy::Of(const CLogicProgCollection& units) {
    NetworksAtCopy copied;
    copied.m_units.reserve(size_t(units.GetUnits().GetCount()));
    for (CLogicProg* unit : units.GetUnits()) {
        std::vector<NetworkRef> networks;
        networks.reserve(size_t(unit->GetNetworkCount()));
        for (CNetwork* network : unit->GetNetworks())
            networks.emplace_back(*network);
        copied.m_units.emplace_back(unit->GetName(), std::move(networks));
    }
    return copied;
}

NetworkRef NetworksAtCopy::Find(const QString& unit, int number) const {
    // Entries are compared by the projected unit name, so the first unit of a repeated name wins.
    const auto found =
        std::ranges::find(m_units, unit, [](const auto& entry) -> const QString& { return entry.first; });
    if (found == m_units.end() || number < 1 || size_t(number) > found->second.size())
        return {};
    return found->second[size_t(number) - 1];
}
