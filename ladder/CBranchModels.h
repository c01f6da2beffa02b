#pragma once
#include "ladder/CLadderNodeModel.h"
#include "ladder/NodeTypeIds.h"

// What the models of the two branch kinds of the derived series/parallel tree share: no symbol of their own,
// and a layout of the whole tree below the branch (BranchTreeLayout.h).
class CBranchModel : public CLadderNodeModel {
public:
    void Layout(CVisualEntity* entity, CDC* dc) const override;

protected:
    explicit CBranchModel(int nodeTypeId) : CLadderNodeModel(nodeTypeId) {}
};

class CSeriesBranchModel : public CBranchModel {
public:
    CSeriesBranchModel() : CBranchModel(NodeTypeId::SeriesBranch) {}
    bool EmitIL(CLadderNode* entity, CLadderNode* parent, int parentContext, int context, QStringList& lines,
                IlEmission& emission) const override;
};

class CParallelBranchModel : public CBranchModel {
public:
    CParallelBranchModel() : CBranchModel(NodeTypeId::ParallelBranch) {}
    void BuildSymbol(const CLadderNodeTypeTable&) override {}
    bool EmitIL(CLadderNode* entity, CLadderNode* parent, int parentContext, int context, QStringList& lines,
                IlEmission& emission) const override;
};
