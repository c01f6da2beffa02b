/*
 * Maps each network of a unit's list to its list position and 1-based number in a hash map, which
 * Lookup builds the first time Number or Find is called after Invalidate. Both callers answer
 * through that one lookup.
 */
#include "ladder/NetworkIndex.h"

#include "ladder/CNetwork.h"

const NetworkIndex::Entry* NetworkIndex::Lookup(const CObjectList<CNetwork>& networks, const CNetwork* network) {
    if (!m_built) {
        m_entries.clear();
        m_entries.reserve(std::size_t(networks.GetCount()));
        int number = 0;
        // Numbering starts at 1, leaving 0 free for a network that is absent. If a network were
        // listed twice, emplace would keep its first entry.
        for (auto position = networks.begin(); position != networks.end(); ++position)
            m_entries.emplace(*position, Entry{position, ++number});
        m_built = true;
    }
    const auto found = m_entries.find(network);
    return found == m_entries.end() ? nullptr : &found->second;
}

int NetworkIndex::Number(const CObjectList<CNetwork>& networks, const CNetwork* network) {
    const Entry* entry = Lookup(networks, network);
    return entry ? entry->number : 0;
}

NetworkIndex::Position NetworkIndex::Find(const CObjectList<CNetwork>& networks, const CNetwork* network) {
    const Entry* entry = Lookup(networks, network);
    return entry ? entry->position : networks.end();
}
