#pragma once
#include "codegen/RungBranchPool.h"

#include <vector>

// The folds that turn the rung items of one program unit into whole rungs before they become networks:
// items that begin with the same elements (the paths that MPS, MRD and MPP leave) become one rung with
// parallel paths, and the rungs after a step element (STL) join the step's rung as its paths. Items are
// given and returned oldest first; new branches come from the pool.
class RungFolds {
public:
    explicit RungFolds(RungBranchPool& pool) : m_pool(pool) {}

    std::vector<CLadderNode*> FoldSharedPrefixes(const std::vector<CLadderNode*>& items);
    std::vector<CLadderNode*> FoldStepBlocks(const std::vector<CLadderNode*>& items);

    // Each gives the item that replaces both, or null when they do not merge (both then stay unchanged).
    CLadderNode* MergeSharedPrefix(CLadderNode* older, CLadderNode* newer);
    CLadderNode* MergeStepBlock(CLadderNode* first, CLadderNode* next);

    // A series of several members becomes one path, a series of one member gives that member, an empty one
    // nothing.
    static void AddAsPath(CLadderNode* parallel, CLadderNode* series);

private:
    template <class Merge> static std::vector<CLadderNode*> Fold(const std::vector<CLadderNode*>& items, Merge merge);

    RungBranchPool& m_pool;
};
