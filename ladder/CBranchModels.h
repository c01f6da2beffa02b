#pragma once
#include "ladder/CLadderNodeModel.h"
#include "ladder/NodeTypeIds.h"

// The models of the two branch kinds of the derived series/parallel tree; neither draws a symbol.
class CSeriesBranchModel : public CLadderNodeModel {
public:
    CSeriesBranchModel() : CLadderNodeModel(NodeTypeId::SeriesBranch) {}
    bool EmitIL(CLadderNode* entity, CLadderNode* parent, int parentContext, int context, QStringList& lines,
                IlEmission& emission) const override;
};

class CParallelBranchModel : public CLadderNodeModel {
public:
    CParallelBranchModel() : CLadderNodeModel(NodeTypeId::ParallelBranch) {}
    void BuildSymbol() override {}
    bool EmitIL(CLadderNode* entity, CLadderNode* parent, int parentContext, int context, QStringList& lines,
                IlEmission& emission) const override;
};
