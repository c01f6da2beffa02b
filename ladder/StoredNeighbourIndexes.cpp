/*
 * Collects the nodes' neighbour index lists into one flat array, with two end offsets per node,
 * through a thread-local collector that Collecting scopes set. A scope saves the collector it
 * replaces and restores it on exit, so scopes nest.
 */
#include "ladder/StoredNeighbourIndexes.h"

#include "platform/Archive.h"

namespace {

thread_local StoredNeighbourIndexes* t_collector = nullptr;

} // namespace

StoredNeighbourIndexes::Collecting::Collecting(StoredNeighbourIndexes& indexes) : m_previous(t_collector) {
    t_collector = &indexes;
}

StoredNeighbourIndexes::Collecting::~Collecting() {
    t_collector = m_previous;
}

void StoredNeighbourIndexes::ReadNodeLists(CArchive& ar) {
    // Read once, so all of this node's lists go to the same collector.
    StoredNeighbourIndexes* const collector = t_collector;
    for (int side = 0; side < 2; ++side) {
        // The lists are read even without a collector, so the archive still moves past them.
        for (quint32 count = ar.ReadCount(sizeof(quint16)); count > 0; --count) {
            const quint16 index = ar.ReadUInt16();
            if (collector)
                collector->m_indexes.push_back(index);
        }
        // Each side appends an end, left before right, even when its list is empty.
        if (collector)
            collector->m_ends.push_back(quint32(collector->m_indexes.size()));
    }
}

StoredNeighbourIndexes::Lists StoredNeighbourIndexes::ListsAt(qsizetype position) const {
    const std::span<const quint16> all(m_indexes);
    // With m_ends {2,3,3,5}, position 1 gives start 3, middle 3 and end 5: an empty left list and
    // a two-index right list.
    const quint32 start = position == 0 ? 0 : m_ends[2 * position - 1];
    const quint32 middle = m_ends[2 * position];
    const quint32 end = m_ends[2 * position + 1];
    return {all.subspan(start, middle - start), all.subspan(middle, end - middle)};
}
