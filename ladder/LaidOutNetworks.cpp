/*
 * Keeps the bookkeeping of a unit's layout: the count of networks with an older layout, the marked
 * and held lists, and the idle cursor. Insertions, removals and generation changes adjust the
 * count, while marks are ignored until the unit is sized.
 */
#include "ladder/LaidOutNetworks.h"

#include <algorithm>

void LaidOutNetworks::Reset() {
    m_sized = false;
    m_older = 0;
    m_marked.clear();
    m_held.clear();
    m_idleCursor = 0;
}

void LaidOutNetworks::Sized(qsizetype count) {
    m_sized = true;
    m_older = count;
    m_idleCursor = 0;
}

void LaidOutNetworks::NextGeneration(qsizetype count) {
    ++m_generation;
    m_older = count;
    m_idleCursor = 0;
}

void LaidOutNetworks::GenerationChanged(bool toThis) {
    // Moving to this generation lowers the older count by one and moving away raises it; for
    // example, 5 older becomes 4 when one network catches up.
    m_older += toThis ? -1 : 1;
}

void LaidOutNetworks::Inserted(CNetwork& network) {
    if (!m_sized)
        return;
    ++m_older;
    m_marked.push_back(&network);
}

void LaidOutNetworks::Removed(const CNetwork& network, bool older) {
    if (m_sized && older)
        --m_older;
    // A removed network loses both its marks and its hold, so neither list keeps a pointer to it.
    std::erase(m_marked, &network);
    Release(network);
}

void LaidOutNetworks::Marked(CNetwork& network) {
    if (m_sized)
        m_marked.push_back(&network);
}

std::vector<CNetwork*> LaidOutNetworks::TakeMarked() {
    std::vector<CNetwork*> marked = std::move(m_marked);
    m_marked.clear();
    // Sorting by address puts duplicates next to each other so that unique can drop them; marks
    // [a, b, a] come out as [a, b].
    std::ranges::sort(marked);
    marked.erase(std::unique(marked.begin(), marked.end()), marked.end());
    return marked;
}

void LaidOutNetworks::Hold(CNetwork& network) {
    if (std::ranges::find(m_held, &network) == m_held.end())
        m_held.push_back(&network);
}

void LaidOutNetworks::Release(const CNetwork& network) {
    std::erase(m_held, &network);
}
