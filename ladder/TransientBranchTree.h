#pragma once

class CLadderDiagram;
class CLadderNode;

// The branch tree of a diagram for one walk that only reads it (IL emission): the tree the diagram keeps, or,
// when reading left it deferred, one derived for the walk and dropped again after it. Emitting a whole project
// then holds one network's tree at a time instead of leaving a tree behind in every network.
class TransientBranchTree {
public:
    explicit TransientBranchTree(CLadderDiagram& diagram);
    ~TransientBranchTree();
    TransientBranchTree(const TransientBranchTree&) = delete;
    TransientBranchTree& operator=(const TransientBranchTree&) = delete;

    CLadderNode* Root() const;

private:
    CLadderDiagram& m_diagram;
    bool m_wasDeferred;
};
