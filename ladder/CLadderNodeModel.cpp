/*
 * Builds the drawing primitives of a node type's symbol. BuildSymbol picks a layout by id:
 * structural, contact, coil, bracket coil, function box, comparison or user box. Each layout sets
 * the cell size and appends lines, texts, arcs, framed boxes and highlights through AddPrimitive.
 * The primitives are drawn later in the order they were added, so later ones lie over earlier
 * ones.
 */
#include "ladder/CLadderNodeModel.h"

#include "ladder/LadderNodeTypes.h"
#include "ladder/NodeTypeIds.h"
#include "project/CLadderNodeType.h"

#include <algorithm>

namespace {

constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF green = RGB(0, 255, 0);
constexpr int kBoxWire = 2;
// A user instruction's box leaves room for its longer parameter names.
constexpr int kUserInstExtraWidth = 150;

bool InRange(int id, int first, int last) {
    return id >= first && id <= last;
}

} // namespace

void CLadderNodeModel::BuildSymbol(const CLadderNodeTypeTable& nodeTypes) {
    const int id = m_nodeTypeId;
    // The structural nodes' lines are in percent of the node's display rectangle.
    switch (id) {
    case NodeTypeId::Junction:
    case NodeTypeId::EmptyWire:
        SetSymbolSize(30, 20);
        AddLine(0, 50, 100, 50);
        return;
    case NodeTypeId::LinkNode:
        SetSymbolSize(5, 5);
        AddLine(0, 0, 0, 100);
        return;
    case NodeTypeId::LeftRail:
        SetSymbolSize(10, 75);
        AddLine(100, 0, 100, 100);
        return;
    case NodeTypeId::RightRail:
        SetSymbolSize(10, 75);
        AddLine(0, 0, 0, 100);
        return;
    default:
        break;
    }
    // An id that is not structural, not built-in and not a box type adds nothing and leaves the
    // symbol size as it was.
    if (id == 1 || id == 2 || id == 4 || id == 5 || id == 14)
        BuildContact(id);
    else if (id == 3 || id == 11 || id == 12)
        BuildCoil(id);
    else if (InRange(id, 9, 10) || id == 13 || InRange(id, 15, 26))
        BuildBracketCoil();
    else if (InRange(id, 6, 7) || InRange(id, 27, 28))
        BuildFunctionCoil(id);
    else if (id == 8) {
        SetSymbolSize(40, 60);
        AddLine(0, 30, 40, 30);
        AddLine(8, 40, 32, 20);
    } else if (InRange(id, 29, 46))
        BuildCompareContact();
    else if (const CLadderNodeType* type = nodeTypes.FindLadderNodeType(id); type && type->WireType == kBoxWire) {
        int inputs = 0;
        int outputs = 0;
        type->CountParams(inputs, outputs);
        BuildBoxSymbol(type, inputs, outputs, m_name);
    }
}

// Normally open (1), normally closed (2, a slash between the bars), the step contact (14, its name between the
// bars) and the edge contacts (4 rising, 5 falling: an arrow between the bars, no highlight).
void CLadderNodeModel::BuildContact(int nodeTypeId) {
    SetSymbolSize(40, 60);
    AddLine(0, 30, 2, 30);
    // The edge contacts' arrow shaft runs from y 24 to 40 with its head at 24 when rising, and
    // from 20 to 36 with its head at 36 when falling.
    if (nodeTypeId == 4 || nodeTypeId == 5) {
        const bool rising = nodeTypeId == 4;
        AddLine(2, 20, 2, 40);
        AddLine(20, rising ? 24 : 20, 20, rising ? 40 : 36);
        AddLine(16, 30, 20, rising ? 24 : 36);
        AddLine(19, rising ? 24 : 36, 23, 30);
    } else {
        // The highlight is added before the bars and the slash, so they are drawn over it.
        AddHighlight(CRect(8, 22, 31, 40));
        AddLine(2, 20, 2, 40);
        if (nodeTypeId == 2)
            AddLine(16, 24, 24, 36);
    }
    AddLine(38, 20, 38, 40);
    AddLine(38, 30, 40, 30);
    if (nodeTypeId == 14)
        AddText(CRect(2, 20, 38, 40), m_name, TextFormat::Center);
}

// OUT, SET and RST: two arcs of one ellipse; SET and RST name themselves inside.
void CLadderNodeModel::BuildCoil(int nodeTypeId) {
    SetSymbolSize(50, 60);
    AddLine(0, 30, 2, 30);
    AddHighlight(CRect(10, 22, 39, 40));
    const CRect ellipse(2, 15, 48, 44);
    AddArc(ellipse, CPoint(12, 22), CPoint(12, 38));
    AddArc(ellipse, CPoint(38, 38), CPoint(38, 22));
    AddLine(48, 30, 50, 30);
    if (nodeTypeId != 3)
        AddText(CRect(2, 23, 48, 40), m_name, TextFormat::Center);
}

// The name between square brackets.
void CLadderNodeModel::BuildBracketCoil() {
    SetSymbolSize(50, 60);
    AddLine(0, 30, 2, 30);
    AddLine(1, 20, 7, 20);
    AddLine(1, 40, 7, 40);
    AddLine(2, 18, 2, 40);
    AddLine(43, 20, 48, 20);
    AddLine(43, 40, 48, 40);
    AddLine(48, 20, 48, 40);
    AddLine(48, 30, 50, 30);
    AddText(CRect(2, 20, 48, 40), m_name, TextFormat::Center);
}

// MC, MCR, the timer and the counter: a white box with the name; MC has a second output pin, the timer and the
// counter a second input pin.
void CLadderNodeModel::BuildFunctionCoil(int nodeTypeId) {
    SetSymbolSize(80, 60);
    AddLine(0, 30, 2, 30);
    AddFramedBox(CRect(2, 20, 78, 60));
    AddLine(78, 30, 80, 30);
    AddText(CRect(2, 25, 78, 35), m_name, TextFormat::Center);
    if (nodeTypeId == 6) {
        AddLine(78, 50, 80, 50);
        AddText(CRect(50, 40, 75, 60), QStringLiteral("D1"), TextFormat::Right);
    } else if (nodeTypeId == 27 || nodeTypeId == 28) {
        AddLine(0, 50, 2, 50);
        AddText(CRect(5, 40, 20, 60), QStringLiteral("S1"), TextFormat::Right);
    }
}

// The comparison between the bars of a contact.
void CLadderNodeModel::BuildCompareContact() {
    SetSymbolSize(40, 60);
    AddLine(0, 30, 2, 30);
    AddLine(2, 20, 2, 40);
    AddLine(38, 20, 38, 40);
    AddLine(38, 30, 40, 30);
    AddText(CRect(2, 20, 38, 40), m_name, TextFormat::Center);
}

void CLadderNodeModel::BuildBoxSymbol(const CLadderNodeType* type, int inputs, int outputs, const QString& name) {
    // Unlike the other builders, which only append, this one clears first.
    m_primitives.clear();
    // There is always at least one row, so a box without parameters is still 60 high.
    const int rows = std::max({inputs, outputs, 1});
    // Example: the three-letter name ADD on an id above the structural band gives 10 × 3 + 15 +
    // 150 = 195. With two inputs and one output there are 2 rows, so the height is 80.
    const int width =
        10 * int(name.size()) + 15 + (m_nodeTypeId > NodeTypeId::StructuralBandLast ? kUserInstExtraWidth : 0);
    const int height = 20 * rows + 40;
    SetSymbolSize(width, height);
    AddLine(0, 30, 2, 30);
    AddFramedBox(CRect(2, 10, width - 2, height));
    AddLine(width - 2, 30, width, 30);
    AddText(CRect(2, 20, width - 2, 32), name, TextFormat::Center);
    // Pins sit at y 50, 70, 90 and so on, 20 apart below the main wire at 30.
    for (int i = 0; i < inputs; ++i)
        AddLine(0, 50 + 20 * i, 2, 50 + 20 * i);
    for (int j = 0; j < outputs; ++j)
        AddLine(width - 2, 50 + 20 * j, width, 50 + 20 * j);
    if (!type)
        return;
    // Labels follow the type's parameters, while the pins follow the counts passed in; the two are
    // not cross-checked here.
    int input = 0;
    int output = 0;
    for (const auto& param : type->Params) {
        const int direction = param->Direction;
        const int nameWidth = 10 * int(param->Name.size());
        if (direction == 1 || direction == 3) {
            // Direction 3 counts as an input. The nth input's label spans y 40 + 20n to 60 + 20n,
            // around its pin at 50 + 20n. The counter is bumped before an unnamed label is made,
            // so unnamed inputs read S1, S2 and so on.
            const int y = 60 + 20 * input++;
            if (param->Name.isEmpty())
                AddText(CRect(5, y - 20, 25, y), QStringLiteral("S%1").arg(input), TextFormat::Left);
            else
                AddText(CRect(5, y - 20, nameWidth + 5, y), param->Name, TextFormat::Left);
        } else if (direction == 2) {
            // Outputs are labelled the same way, right-aligned inside the box's right edge;
            // unnamed ones read D1, D2.
            const int y = 60 + 20 * output++;
            if (param->Name.isEmpty())
                AddText(CRect(width - 25, y - 20, width - 5, y), QStringLiteral("D%1").arg(output), TextFormat::Right);
            else
                AddText(CRect(width - nameWidth - 5, y - 20, width - 5, y), param->Name, TextFormat::Right);
        }
    }
}

int CLadderNodeModel::GetWireType() const {
    return LadderWireType(m_nodeTypeId);
}

void CLadderNodeModel::SetSymbolSize(int width, int height) {
    m_symbolWidth = width;
    m_symbolHeight = height;
}

CDrawRect& CLadderNodeModel::AddPrimitive(int shape, const CRect& rect) {
    // Every primitive starts black in line, fill and text, and callers recolour it through the
    // returned reference.
    auto primitive = std::make_unique<CDrawRect>(rect);
    primitive->SetShape(shape);
    primitive->SetLineColor(black);
    primitive->SetFillColor(black);
    primitive->SetTextColor(black);
    // The reference points to the heap object the unique_ptr owns, so it stays valid when later
    // emplace_back calls grow the vector.
    return *m_primitives.emplace_back(std::move(primitive));
}

void CLadderNodeModel::AddLine(int x1, int y1, int x2, int y2) {
    AddPrimitive(CDrawRect::Line, CRect(x1, y1, x2, y2));
}

// The cells' text rectangles are as high as the line of a smaller font than ours, so the text is not cut at
// their bottom.
void CLadderNodeModel::AddText(const CRect& rect, const QString& text, unsigned format) {
    CDrawRect& primitive = AddPrimitive(CDrawRect::Text, rect);
    primitive.SetText(text);
    primitive.SetTextFormat(format | TextFormat::NoClip);
}

void CLadderNodeModel::AddFramedBox(const CRect& rect) {
    AddPrimitive(CDrawRect::Rectangle, rect).SetFillColor(white);
}

void CLadderNodeModel::AddHighlight(const CRect& rect) {
    CDrawRect& highlight = AddPrimitive(CDrawRect::Rectangle, rect);
    highlight.SetLineColor(green);
    highlight.SetFillColor(green);
    // Tagged so that DrawSymbol draws it only while monitoring, and only when the tag equals the
    // state MonitoredState returns.
    highlight.SetStateTag(CDrawObj::WhenActive);
}

void CLadderNodeModel::AddArc(const CRect& rect, const CPoint& start, const CPoint& end) {
    CDrawRect& arc = AddPrimitive(CDrawRect::Arc, rect);
    arc.SetBrushFlag(false);
    arc.SetArcPoints(start, end);
}
