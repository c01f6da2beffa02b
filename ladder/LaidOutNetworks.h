#pragma once
#include "platform/Geometry.h"

#include <QtGlobal>
#include <vector>

class CNetwork;

// What the layout of a unit knows of its networks. Networks are laid out in list order as they come into sight
// or are asked for, so the laid-out networks are the first Count() of the list; their sizes are kept in the unit's
// sequence and every other network is stacked by them. Of those, the networks marked since are laid out again
// at the next layout; networks inserted among them are marked. The networks start at the origin, below the unit's
// title.
class LaidOutNetworks {
public:
    // The unit changed as a whole: no network is laid out.
    void Reset();
    // A network came into the list at `index`, the list then holding `count` networks. One inserted among the
    // laid-out networks, or after all of them, joins them marked.
    void Inserted(qsizetype index, CNetwork& network, qsizetype count);
    // The network at `index` left the list.
    void Removed(qsizetype index, const CNetwork& network);
    // The network at `index` was marked for layout.
    void Marked(qsizetype index, CNetwork& network);

    // How many networks, from the first, are laid out.
    qsizetype Count() const { return m_count; }
    // The network after them was laid out.
    void Extended() { ++m_count; }
    // The marked networks, each once, the list of marks emptied.
    std::vector<CNetwork*> TakeMarked();

    const CPoint& Origin() const { return m_origin; }
    void SetOrigin(const CPoint& origin) { m_origin = origin; }

private:
    qsizetype m_count = 0;
    std::vector<CNetwork*> m_marked;
    CPoint m_origin;
};
