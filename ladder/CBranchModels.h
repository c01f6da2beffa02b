#pragma once
#include "ladder/CLadderNodeModel.h"
#include "ladder/NodeTypeIds.h"

// The models of the two branch kinds of the derived series/parallel tree; neither draws a symbol.
class CSeriesBranchModel : public CLadderNodeModel {
public:
    CSeriesBranchModel() : CLadderNodeModel(NodeTypeId::SeriesBranch) {}
};

class CParallelBranchModel : public CLadderNodeModel {
public:
    CParallelBranchModel() : CLadderNodeModel(NodeTypeId::ParallelBranch) {}
    void BuildSymbol() override {}
};
