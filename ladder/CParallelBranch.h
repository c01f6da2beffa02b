#pragma once
#include "ladder/CLadderBranch.h"

// The paths between a split junction and a merge junction, top to bottom: series branches and single plain
// nodes, in the order of the split junction's right neighbours.
class CParallelBranch : public CLadderBranch {
public:
    CParallelBranch();

    CLadderNode* FindParentOf(const CLadderNode* node) override;

protected:
    // The split junction: left of the first path's start junction.
    CLadderNode* FindLeftEnd() const override;
    // The merge junction: right of the first path's end junction.
    CLadderNode* FindRightEnd() const override;
};
