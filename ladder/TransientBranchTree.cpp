/*
 * Notes whether the diagram's branch tree was deferred when the walk starts, and defers it again
 * when the walk ends.
 */
#include "ladder/TransientBranchTree.h"

#include "ladder/CLadderDiagram.h"

TransientBranchTree::TransientBranchTree(CLadderDiagram& diagram)
    : m_diagram(diagram), m_wasDeferred(diagram.IsBranchTreeDeferred()) {}

TransientBranchTree::~TransientBranchTree() {
    // A tree the diagram kept before the walk is left in place.
    if (m_wasDeferred)
        m_diagram.DeferBranchTree();
}

CLadderNode* TransientBranchTree::Root() const {
    return m_diagram.GetRoot();
}
