#pragma once
#include "ladder/CLadderNodeModel.h"

// Serves nodes whose type no model knows (a type gone from the catalog): it measures and places them like a
// contact and keeps them visible as an "unknown element" mark instead of drawing them as another instruction.
class CUnknownNodeModel : public CLadderNodeModel {
public:
    CUnknownNodeModel();

    void BuildSymbol(const CLadderNodeTypeTable& nodeTypes) override;
    // Margins 10 and 10; the operands are not shown.
    void Measure(CVisualEntity* entity, CDC* dc) const override;
    // Such a node cannot be written as IL: it reports 555 rather than leave the element out of the program.
    bool EmitIL(CLadderNode* entity, CLadderNode* parent, int parentContext, int context, QStringList& lines,
                IlEmission& emission) const override;

    // The mark: a red frame around the rectangle with "???" in it.
    static void DrawMark(const CRect& rect, CDC& dc);

protected:
    bool DrawsUnknownMark(const CLadderNode&, const CLadderNodeType*) const override { return true; }

private:
    void BuildContactCell();
};
