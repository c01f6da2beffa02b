#include "ladder/CUnknownNodeModel.h"

#include "ladder/CLadderNode.h"
#include "platform/DeviceContext.h"

namespace {
constexpr COLORREF markColor = RGB(255, 0, 0);
constexpr int kMargin = 10;
} // namespace

CUnknownNodeModel::CUnknownNodeModel() {
    BuildContactCell();
}

void CUnknownNodeModel::BuildSymbol(const CLadderNodeTypeTable&) {
    BuildContactCell();
}

void CUnknownNodeModel::BuildContactCell() {
    SetSymbolSize(40, 60);
}

void CUnknownNodeModel::Measure(CVisualEntity* entity, CDC*) const {
    if (auto* node = dynamic_cast<CLadderNode*>(entity)) {
        node->SetLeftMargin(kMargin);
        node->SetRightMargin(kMargin);
    }
}

void CUnknownNodeModel::DrawMark(const CRect& rect, CDC& dc) {
    const LOGPEN oldPen = dc.SelectPen(LOGPEN{PenStyle::InsideFrame, {2, 2}, markColor});
    // A null brush leaves the inside unfilled; pen, brush, mode and colour are put back in the
    // reverse order they were set.
    const LOGBRUSH oldBrush = dc.SelectBrush(CDC::NullBrush());
    dc.Rectangle(rect);
    const BkMode oldMode = dc.SetBkMode(BkMode::Transparent);
    const COLORREF oldColor = dc.SetTextColor(markColor);
    CRect textRect = rect;
    dc.DrawText(QStringLiteral("???"), textRect, TextFormat::Center);
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}
