#include "ladder/CUnknownNodeModel.h"

#include "ladder/CVisualEntity.h"
#include "platform/DeviceContext.h"

namespace {
constexpr COLORREF markColor = RGB(255, 0, 0);
} // namespace

CUnknownNodeModel::CUnknownNodeModel() {
    CUnknownNodeModel::BuildSymbol();
}

void CUnknownNodeModel::BuildSymbol() {
    SetSymbolSize(40, 60);
}

void CUnknownNodeModel::Draw(CVisualEntity* entity, CDC* dc) const {
    if (!entity || !dc)
        return;
    const CRect& rect = entity->GetDisplayRect();
    const LOGPEN oldPen = dc->SelectPen(LOGPEN{PenStyle::InsideFrame, {2, 2}, markColor});
    const LOGBRUSH oldBrush = dc->SelectBrush(CDC::NullBrush());
    dc->Rectangle(rect);
    const BkMode oldMode = dc->SetBkMode(BkMode::Transparent);
    const COLORREF oldColor = dc->SetTextColor(markColor);
    CRect textRect = rect;
    dc->DrawText(QStringLiteral("???"), textRect, TextFormat::Center);
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
    dc->SelectBrush(oldBrush);
    dc->SelectPen(oldPen);
}
