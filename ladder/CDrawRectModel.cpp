/*
 * Draws one primitive of a node symbol on a device context and keeps its arc points scaled with
 * it. Draw picks the shape from the primitive and selects its pen and brush, or null ones, around
 * the drawing call before restoring the old ones. UpdateDisplayRect lets the base class update the
 * display rectangle first, then stores the arc points scaled by the primitive's scale factors;
 * Draw reads those scaled points for arcs. Lines have their ends moved by half the pen width on
 * each axis.
 */
#include "ladder/CDrawRectModel.h"

#include "ladder/CDrawRect.h"

namespace {

CPoint Scaled(const CPoint& p, double sx, double sy) {
    // Each coordinate is truncated toward zero: (5, 7) at scale 1.5 gives (7, 10).
    return CPoint(static_cast<int>(p.x * sx), static_cast<int>(p.y * sy));
}

// Moves a line's two ends along one axis so that a pen of width w covers the intended span.
void CorrectEnds(int& first, int& last, int w) {
    // Example with w 3: first 10, last 4 become 9 and 6; first 4, last 10 become 6 and 9; equal
    // ends both move back by 1.
    if (first > last) {
        first -= w / 2;
        last += (w + 1) / 2;
    } else if (first == last) {
        first -= w / 2;
        last -= w / 2;
    } else {
        first += (w + 1) / 2;
        last -= w / 2;
    }
}

void DrawLine(CDC& dc, const CRect& rect, const CPoint& penWidth) {
    int left = rect.left;
    int right = rect.right;
    int top = rect.top;
    int bottom = rect.bottom;
    // The vertical ends use the general correction, but the horizontal ends of a rightward line do
    // not.
    CorrectEnds(top, bottom, penWidth.y);
    // Horizontally the start moves left, not right, when the line runs to the right.
    if (left < right) {
        // With left 0, right 10 and width 3, left becomes -2 and right 9, so both ends move left.
        left -= (penWidth.x + 1) / 2;
        right -= penWidth.x / 2;
    } else {
        CorrectEnds(left, right, penWidth.x);
    }
    dc.MoveTo(CPoint(left, top));
    dc.LineTo(CPoint(right, bottom));
}

} // namespace

void CDrawRectModel::Draw(CVisualEntity* entity, CDC* dc) const {
    auto* primitive = dynamic_cast<CDrawRect*>(entity);
    if (!primitive || !dc)
        return;
    const LOGBRUSH oldBrush = dc->SelectBrush(primitive->HasBrush() ? primitive->GetBrush() : CDC::NullBrush());
    const LOGPEN oldPen = dc->SelectPen(primitive->HasPen() ? primitive->GetPen() : CDC::NullPen());
    const CRect& rect = primitive->GetDisplayRect();
    switch (primitive->GetShape()) {
    case CDrawRect::Rectangle:
        dc->Rectangle(rect);
        break;
    case CDrawRect::RoundRectangle:
        dc->RoundRect(rect, primitive->GetCorner());
        break;
    case CDrawRect::Ellipse:
        dc->Ellipse(rect);
        break;
    case CDrawRect::Line:
        // The pen's width is a point, so x and y are corrected separately.
        DrawLine(*dc, rect, primitive->GetPen().width);
        break;
    case CDrawRect::Arc:
        // These are the points UpdateDisplayRect scaled, not the stored arc points.
        dc->Arc(rect, primitive->GetScaledArcStart(), primitive->GetScaledArcEnd());
        break;
    case CDrawRect::Text: {
        dc->SetBkMode(BkMode::Transparent);
        const COLORREF oldColor = dc->SetTextColor(primitive->GetTextColor());
        CRect textRect = rect;
        dc->DrawText(primitive->GetText(), textRect, primitive->GetTextFormat());
        dc->SetTextColor(oldColor);
        break;
    }
    default:
        break;
    }
    dc->SelectPen(oldPen);
    dc->SelectBrush(oldBrush);
}

void CDrawRectModel::UpdateDisplayRect(CVisualEntity* entity) const {
    // The base update runs first, so the scale is read after it.
    CVisualModel::UpdateDisplayRect(entity);
    auto* primitive = dynamic_cast<CDrawRect*>(entity);
    // Entities that are not CDrawRect get only the base update.
    if (!primitive)
        return;
    const double sx = primitive->GetXScale();
    const double sy = primitive->GetYScale();
    primitive->SetScaledArcPoints(Scaled(primitive->GetArcStart(), sx, sy), Scaled(primitive->GetArcEnd(), sx, sy));
}
