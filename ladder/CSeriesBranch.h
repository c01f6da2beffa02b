#pragma once
#include "ladder/CLadderBranch.h"

// Elements in series, left to right: plain nodes and parallel branches.
class CSeriesBranch : public CLadderBranch {
public:
    CSeriesBranch();

    CLadderNode* FindParentOf(const CLadderNode* node) override;

protected:
    // The first member's left end and the last member's right end.
    CLadderNode* FindLeftEnd() const override;
    CLadderNode* FindRightEnd() const override;
};
