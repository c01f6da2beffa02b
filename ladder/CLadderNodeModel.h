#pragma once
#include "ladder/CDrawRect.h"
#include "ladder/CVisualModel.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class CLadderNode;
class IlEmission;

// The shared behaviour of one node type: its symbol, built from drawing primitives in a cell of symbol
// width by symbol height, and the node type's name.
class CLadderNodeModel : public CVisualModel {
public:
    CLadderNodeModel() = default;
    explicit CLadderNodeModel(int nodeTypeId) : m_nodeTypeId(nodeTypeId) {}

    // Appends the primitives of this model's node type and sets the symbol size.
    virtual void BuildSymbol();
    // Appends the IL lines of the entity, which stands in `context` below `parent` (itself standing in
    // `parentContext`), after checking that it may stand there. False after reporting an error; the lines
    // appended until then stay.
    virtual bool EmitIL(CLadderNode* entity, CLadderNode* parent, int parentContext, int context, QStringList& lines,
                        IlEmission& emission) const;

    int GetNodeTypeId() const { return m_nodeTypeId; }
    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    int GetSymbolWidth() const { return m_symbolWidth; }
    int GetSymbolHeight() const { return m_symbolHeight; }
    const std::vector<std::unique_ptr<CDrawRect>>& GetPrimitives() const { return m_primitives; }

protected:
    void SetSymbolSize(int width, int height);
    // A black line from (x1, y1) to (x2, y2) of the cell, always drawn.
    void AddLine(int x1, int y1, int x2, int y2);

private:
    int m_nodeTypeId = 0;
    std::vector<std::unique_ptr<CDrawRect>> m_primitives;
    int m_symbolWidth = 0;
    int m_symbolHeight = 0;
    QString m_name;
};
