#pragma once
#include "ladder/CDrawRect.h"
#include "ladder/CVisualModel.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class CLadderNode;
class CLadderNodeType;
class CLadderNodeTypeTable;
class IlEmission;

// The shared behaviour of one node type: its symbol, built from drawing primitives in a cell of symbol width
// by symbol height, the sizing of a node around its symbol and its operands, the placing of a node from its
// connection points, and its drawing with the element's live state and values while the monitor runs. Every
// node wire runs at y 30 of its cell.
class CLadderNodeModel : public CVisualModel {
public:
    CLadderNodeModel() = default;
    explicit CLadderNodeModel(int nodeTypeId) : m_nodeTypeId(nodeTypeId) {}

    // Appends the primitives of this model's node type and sets the symbol size. Ids other than the built-in
    // and structural ones take their type from the table: a box type gets its box symbol, any other none.
    virtual void BuildSymbol(const CLadderNodeTypeTable& nodeTypes);
    // Replaces the primitives by a box with pins for the inputs and outputs, the name on top and a label per
    // input and output parameter of the type (which may be null).
    void BuildBoxSymbol(const CLadderNodeType* type, int inputs, int outputs, const QString& name);
    // 1 contact, 2 box, 3 coil from the project's node types; 0 for a missing type or another wire type.
    int GetWireType() const;

    // A click on an operand box makes it the node's active child and opens its in-place editor.
    void OnLButtonDown(CVisualEntity* entity, QWidget* view, unsigned flags, int x, int y) const override;
    // On a slot or an element: the element entry popup at the node's left-bottom corner; on a user instruction:
    // its C source.
    void OnLButtonDblClk(CVisualEntity* entity, QWidget* view, unsigned flags, int x, int y) const override;
    // A typed character (1054) on a slot opens the entry popup with it; Enter on an element opens the popup on
    // the element. Every code counts as handled.
    bool OnCommand(CVisualEntity* entity, QWidget* view, int code, const EditCommandParam& param) const override;
    bool IsCommandEnabled(CVisualEntity* entity, int code) const override;

    // Normalises the node's operand texts, measures them and sets the node's margins and operand rectangles.
    void Measure(CVisualEntity* entity, CDC* dc) const override;
    // Margins and operand rectangles of a box node: input operands left of the symbol, outputs right of it.
    void LayoutBoxOperands(CDC* dc, CLadderNode* node, int inputs, int outputs) const;
    // Places the node from its connection points; an element or empty wire also lays out its right junction,
    // the left rail its first junction, a junction the junctions in series after it.
    void Layout(CVisualEntity* entity, CDC* dc) const override;
    // The wire leaving the left rail, in the diagram's coordinates.
    static constexpr int kFirstWireY = 30;
    // Where Layout puts a node of this type on a wire: its top `above` over the wire, `height` tall. Elements and
    // the right rail have their wire at y 30 of their cell; empty wires and junctions sit around their middle.
    struct WireSpan {
        int above;
        int height;
    };
    WireSpan SpanOnWire() const;
    // Draws the node in its diagram's coordinates: selection, link feedback, symbol, live state and operands.
    // A node whose type has left the project draws as the unknown-element mark; drawing never changes the graph.
    void Draw(CVisualEntity* entity, CDC* dc) const override;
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
    // Whether the node draws as the unknown-element mark instead of a symbol: an element whose type (null
    // when missing) has left the project.
    virtual bool DrawsUnknownMark(const CLadderNode& node, const CLadderNodeType* type) const;

    void SetSymbolSize(int width, int height);
    // A black line from (x1, y1) to (x2, y2) of the cell, always drawn.
    void AddLine(int x1, int y1, int x2, int y2);

private:
    CDrawRect& AddPrimitive(int shape, const CRect& rect);
    void AddText(const CRect& rect, const QString& text, unsigned format);
    void AddFramedBox(const CRect& rect);
    // The rectangle that shows green while the element conducts.
    void AddHighlight(const CRect& rect);
    void AddArc(const CRect& rect, const CPoint& start, const CPoint& end);
    void BuildContact(int nodeTypeId);
    void BuildCoil(int nodeTypeId);
    void BuildBracketCoil();
    void BuildFunctionCoil(int nodeTypeId);
    void BuildCompareContact();

    void MeasureOperands(CLadderNode& node, CDC* dc) const;
    void LayoutJunction(CLadderNode& node) const;
    // The width of a junction, or of a run of junctions in series from `first` to `last`, between its neighbours.
    int JunctionWidth(const CLadderNode& first, const CLadderNode& last) const;
    // Ends the junction `width` right of its left point, on its wire.
    void PlaceJunction(CLadderNode& node, int width) const;
    void LayoutLinkNode(CLadderNode& node) const;
    void LayoutLeftRail(CLadderNode& node, CDC* dc) const;
    void LayoutRightRail(CLadderNode& node) const;
    // Places an element or empty wire on the wire its left junction ends at.
    void LayoutOnWire(CLadderNode& node, CDC* dc) const;

    void DrawSymbol(CLadderNode& node, const CLadderNodeType* type, CDC& dc) const;
    // The state that selects the conducting highlight: 1 while the element conducts, otherwise -1.
    int MonitoredState(const CLadderNode& node, const CLadderNodeType& type) const;
    void DrawOperands(CLadderNode& node, const CLadderNodeType* type, CDC& dc) const;

    int m_nodeTypeId = 0;
    std::vector<std::unique_ptr<CDrawRect>> m_primitives;
    int m_symbolWidth = 0;
    int m_symbolHeight = 0;
    QString m_name;
};
