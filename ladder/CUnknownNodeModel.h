#pragma once
#include "ladder/CLadderNodeModel.h"

// Serves nodes whose type no model knows (a type gone from the catalog): it keeps them visible as an
// "unknown element" mark instead of drawing them as some other instruction.
class CUnknownNodeModel : public CLadderNodeModel {
public:
    CUnknownNodeModel();

    void BuildSymbol() override;
    void Draw(CVisualEntity* entity, CDC* dc) const override;
    // Such a node cannot be written as IL: it reports 555 rather than leave the element out of the program.
    bool EmitIL(CLadderNode* entity, CLadderNode* parent, int parentContext, int context, QStringList& lines,
                IlEmission& emission) const override;
};
