#pragma once
#include <QtGlobal>
#include <span>
#include <vector>

class CArchive;

// The neighbour index lists of the nodes a diagram reads, in reading order, held by the diagram's read routine
// until it resolves the neighbours, so that no node keeps indexes of its own. While a Collecting scope lives,
// the nodes read on its thread hand their lists here; a node read outside one (a pasted node) drops them.
class StoredNeighbourIndexes {
public:
    struct Lists {
        std::span<const quint16> left;
        std::span<const quint16> right;
    };

    // Makes the indexes the collector of this thread while it lives.
    class Collecting {
    public:
        explicit Collecting(StoredNeighbourIndexes& indexes);
        ~Collecting();
        Collecting(const Collecting&) = delete;
        Collecting& operator=(const Collecting&) = delete;

    private:
        StoredNeighbourIndexes* m_previous;
    };

    // Reads one node's left and right index list for the collector of this thread, if there is one.
    static void ReadNodeLists(CArchive& ar);

    // The number of nodes whose lists are held.
    qsizetype GetCount() const { return qsizetype(m_ends.size() / 2); }
    // The lists of the node read at `position` (below GetCount).
    Lists ListsAt(qsizetype position) const;

private:
    std::vector<quint16> m_indexes;
    std::vector<quint32> m_ends; // where each list ends in m_indexes: a node's left list, then its right list
};
