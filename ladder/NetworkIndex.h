#pragma once
#include "platform/ObjectList.h"

#include <unordered_map>

class CNetwork;

// Where each network of a unit's list stands, so that a search or an undo record finds a network's position
// without walking the list. Built on first use after the list changed; the unit drops it on every change.
class NetworkIndex {
public:
    using Position = CObjectList<CNetwork>::const_iterator;

    void Invalidate() { m_built = false; }
    // The 1-based number of the network in the list; 0 when it is not in it.
    int Number(const CObjectList<CNetwork>& networks, const CNetwork* network);
    // The network's place in the list; end() when it is not in it.
    Position Find(const CObjectList<CNetwork>& networks, const CNetwork* network);

private:
    struct Entry {
        Position position;
        int number = 0;
    };
    const Entry* Lookup(const CObjectList<CNetwork>& networks, const CNetwork* network);

    std::unordered_map<const CNetwork*, Entry> m_entries;
    bool m_built = false;
};
