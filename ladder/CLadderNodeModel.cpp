#include "ladder/CLadderNodeModel.h"

#include "ladder/NodeTypeIds.h"

void CLadderNodeModel::BuildSymbol() {
    // The structural nodes' lines are in percent of the node's display rectangle.
    switch (m_nodeTypeId) {
    case NodeTypeId::Junction:
    case NodeTypeId::EmptyWire:
        SetSymbolSize(30, 20);
        AddLine(0, 50, 100, 50);
        break;
    case NodeTypeId::LinkNode:
        SetSymbolSize(5, 5);
        AddLine(0, 0, 0, 100);
        break;
    case NodeTypeId::LeftRail:
        SetSymbolSize(10, 75);
        AddLine(100, 0, 100, 100);
        break;
    case NodeTypeId::RightRail:
        SetSymbolSize(10, 75);
        AddLine(0, 0, 0, 100);
        break;
    default:
        break;
    }
}

void CLadderNodeModel::SetSymbolSize(int width, int height) {
    m_symbolWidth = width;
    m_symbolHeight = height;
}

void CLadderNodeModel::AddLine(int x1, int y1, int x2, int y2) {
    auto line = std::make_unique<CDrawRect>(CRect(x1, y1, x2, y2));
    line->SetShape(CDrawRect::Line);
    line->SetLineColor(RGB(0, 0, 0));
    line->SetFillColor(RGB(0, 0, 0));
    m_primitives.push_back(std::move(line));
}
