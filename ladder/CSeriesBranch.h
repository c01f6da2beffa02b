#pragma once
#include "ladder/CLadderBranch.h"

// Elements in series, left to right: plain nodes and parallel branches.
class CSeriesBranch : public CLadderBranch {
public:
    CSeriesBranch();

    CLadderNode* GetLeft() const override;
    CLadderNode* GetRight() const override;
    CLadderNode* FindBranchOf(const CLadderNode* junction) override;
    CLadderNode* FindParentOf(const CLadderNode* node) override;
};
