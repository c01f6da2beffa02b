#pragma once
#include "ladder/CLadderBranch.h"

// The paths between a split junction and a merge junction, top to bottom: series branches and single plain
// nodes, in the order of the split junction's right neighbours.
class CParallelBranch : public CLadderBranch {
public:
    CParallelBranch();

    // The split junction.
    CLadderNode* GetLeft() const override;
    // The merge junction.
    CLadderNode* GetRight() const override;
    CLadderNode* FindBranchOf(const CLadderNode* junction) override;
    CLadderNode* FindParentOf(const CLadderNode* node) override;
};
