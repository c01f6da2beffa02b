#pragma once
#include "ladder/CLocateInfoNode.h"

#include <deque>

// The blocks a program unit has opened and not yet closed while it is turned into IL: step (STL), master
// control (MC) and loop (FOR) nodes, the most recently opened first. Each entry is the opening node with its
// unit and network, so that a block left open can be reported at its place. The build empties the lists before
// each unit and checks them after it.
class CBuildHelper {
public:
    using NodeList = std::deque<CLocateInfoNode>;

    void RemoveAll();

    NodeList& StlNodes() { return m_stlNodes; }
    NodeList& McNodes() { return m_mcNodes; }
    NodeList& ForNodes() { return m_forNodes; }
    const NodeList& StlNodes() const { return m_stlNodes; }
    const NodeList& McNodes() const { return m_mcNodes; }
    const NodeList& ForNodes() const { return m_forNodes; }

private:
    NodeList m_stlNodes;
    NodeList m_mcNodes;
    NodeList m_forNodes;
};
