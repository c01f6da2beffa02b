#pragma once
#include "platform/Geometry.h"

#include <cstddef>
#include <vector>

class CNetwork;

// The networks of a unit as its last layout stacked them, and what changed since: the next layout starts at the
// first changed place and stops at a network left where it was once no later network is marked, and drawing
// finds the visible networks by their tops without walking the unit's list.
class LaidOutNetworks {
public:
    static constexpr std::size_t kNothingChanged = std::size_t(-1);

    // The network at list index `index` was marked for layout.
    void MarkNetwork(std::size_t index);
    // The list gained or lost a network at `index`: every place from there on is stale.
    void ListChangedAt(std::size_t index);
    // The networks start at `origin` (below the unit's title); a new origin moves all of them.
    void SetOrigin(const CPoint& origin);

    // Where the next layout starts, or kNothingChanged.
    std::size_t FirstChanged() const { return m_firstChanged; }
    // Whether a network at `index` or after it was marked since the last layout.
    bool MarkedFrom(std::size_t index) const { return m_lastMarked != kNothingChanged && m_lastMarked >= index; }
    // Whether the last layout placed `network` at `index`.
    bool Holds(std::size_t index, const CNetwork* network) const;
    const CPoint& Origin() const { return m_origin; }

    // Records where the layout placed the network at `index`; places come in list order from FirstChanged.
    void Place(std::size_t index, CNetwork* network);
    // Ends a layout of a list of `count` networks: the places are current again.
    void Finish(std::size_t count);

    // The networks in list order; complete only after a layout.
    const std::vector<CNetwork*>& Networks() const { return m_networks; }
    // The union of the placed networks' rectangles at the last layout.
    const CRect& Bounds() const { return m_bounds; }

private:
    std::vector<CNetwork*> m_networks;
    std::vector<CRect> m_rects;
    CRect m_bounds;
    CPoint m_origin;
    std::size_t m_firstChanged = 0;
    std::size_t m_lastMarked = kNothingChanged;
};
