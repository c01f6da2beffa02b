/*
 * Draws an X/Y series as a line and finds which part of it lies under a point. DrawAll widens the
 * visible index range by one point each side, sets up a clipped painter state through
 * LinePainting, then draws either straight segments or a Bezier path. DrawStraight records the
 * last index it reached in m_lastDrawnIndex, and DrawNewSegments later extends the line from
 * there. A shadow or a smooth curve cannot be extended piece by piece, so in those cases
 * DrawNewSegments redraws everything.
 */
#include "comm/chart/CChartLineSerie.h"

#include "comm/chart/CChartAxis.h"
#include "comm/chart/CChartCtrl.h"
#include "comm/chart/ChartBezier.h"
#include "platform/DeviceContext.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <cmath>

namespace {

// Any number outside 1 to 5, including 0 and negatives, gives a solid line.
Qt::PenStyle QtPenStyle(int style) {
    switch (style) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    case 5:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

// Saves the painter and gives it an aliased, unfilled state clipped to the rectangle; restores on leaving.
class LinePainting {
public:
    // The save here is paired with the restore in the destructor, so the clip and render hint set
    // for one series do not leak into later drawing on the same painter. IntersectClip keeps any
    // clip the painter already has, so drawing stays inside both.
    LinePainting(QPainter& painter, const CRect& clip) : m_painter(painter) {
        m_painter.save();
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.setBrush(Qt::NoBrush);
        m_painter.setClipRect(clip.ToQRect(), Qt::IntersectClip);
    }
    ~LinePainting() { m_painter.restore(); }
    LinePainting(const LinePainting&) = delete;
    LinePainting& operator=(const LinePainting&) = delete;

private:
    QPainter& m_painter;
};

} // namespace

CChartLineSerie::CChartLineSerie(CChartCtrl* chart) : CChartXYSerie(chart) {}

QPen CChartLineSerie::LinePen(COLORREF colour) const {
    const QColor qColour = ColorRef::ToQColor(colour);
    if (m_penStyle == 0 && m_penWidth <= 1)
        // One pixel wide, the last pixel of the line left out.
        return QPen(qColour, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    // A width of 0 or below is raised to 1.
    return QPen(qColour, std::max(1, m_penWidth), QtPenStyle(m_penStyle), Qt::RoundCap, Qt::RoundJoin);
}

// For example, a visible range of 3 to 7 among 10 points becomes 2 to 8, so the segments that
// cross the axis edges are drawn too. A range of 0 to 9 stays as it is.
bool CChartLineSerie::WidenedIndexRange(unsigned& first, unsigned& last) const {
    if (!IsVisible() || !HasAxes() || !GetVisibleIndexRange(first, last))
        return false;
    if (first > 0)
        --first;
    if (last + 1 < PointCount())
        ++last;
    return true;
}

void CChartLineSerie::DrawAll(CDC& dc) {
    unsigned first = 0;
    unsigned last = 0;
    // At least two points are needed to draw a segment. Without a painter nothing is drawn.
    if (!WidenedIndexRange(first, last) || last <= first || !dc.GetPainter())
        return;
    // The named object lives until the function returns, so both draw paths run inside the clipped
    // state.
    const LinePainting painting(*dc.GetPainter(), GetDrawingRect());
    // The smooth path curves through the whole series, not only the widened range.
    if (m_smooth)
        DrawSmooth(*dc.GetPainter());
    else
        DrawStraight(*dc.GetPainter(), first, last);
}

void CChartLineSerie::DrawStraight(QPainter& painter, unsigned first, unsigned last) {
    QPolygon line;
    QPolygon shadow;
    line.reserve(last - first + 1);
    const int depth = GetShadowDepth();
    for (unsigned i = first; i <= last; ++i) {
        const QPoint pixel = PointToPixel(i).ToQPoint();
        // Only a point on the same pixel as the last kept point is skipped, so the polyline has no
        // zero-length steps.
        if (!line.isEmpty() && line.constLast() == pixel)
            continue;
        line << pixel;
        // A depth of 3 shifts each shadow point 3 pixels right and 3 pixels down.
        if (HasShadow())
            shadow << pixel + QPoint(depth, depth);
    }
    // The shadow is drawn first so the line is painted over it.
    if (HasShadow()) {
        painter.setPen(LinePen(GetShadowColour()));
        painter.drawPolyline(shadow);
    }
    painter.setPen(LinePen(GetColour()));
    painter.drawPolyline(line);
    // DrawNewSegments continues from this index.
    m_lastDrawnIndex = last;
}

void CChartLineSerie::DrawSmooth(QPainter& painter) const {
    const std::vector<SChartXYPoint> curve = BezierPolyline(Points().Points());
    QPainterPath path(PixelOf(curve.front()).ToQPoint());
    // The curve is read as a start point followed by groups of three: two control points and an
    // end point. A trailing group of fewer than three points is not drawn.
    for (size_t i = 1; i + 2 < curve.size(); i += 3)
        path.cubicTo(PixelOf(curve[i]).ToQPoint(), PixelOf(curve[i + 1]).ToQPoint(), PixelOf(curve[i + 2]).ToQPoint());
    if (HasShadow()) {
        const int depth = GetShadowDepth();
        painter.setPen(LinePen(GetShadowColour()));
        painter.drawPath(path.translated(depth, depth));
    }
    painter.setPen(LinePen(GetColour()));
    painter.drawPath(path);
}

void CChartLineSerie::DrawNewSegments(CDC& dc) {
    if (HasShadow() || m_smooth) {
        DrawAll(dc);
        return;
    }
    const unsigned count = PointCount();
    // Returns when no point lies past the last drawn one. For example, with the last drawn index
    // at 4, a count of 5 draws nothing and a count of 7 draws from 4 to 6.
    if (!IsVisible() || !HasAxes() || !dc.GetPainter() || m_lastDrawnIndex + 1 >= count)
        return;
    QPolygon line;
    // The piece starts at the last drawn point so that it joins the line already on screen.
    line.reserve(count - m_lastDrawnIndex);
    for (unsigned i = m_lastDrawnIndex; i < count; ++i)
        line << PointToPixel(i).ToQPoint();
    // This piece is clipped to the chart's plotting rectangle.
    const LinePainting painting(*dc.GetPainter(), GetChart()->GetPlottingRect());
    dc.GetPainter()->setPen(LinePen(GetColour()));
    dc.GetPainter()->drawPolyline(line);
    m_lastDrawnIndex = count - 1;
}

// Each segment in the widened range is tested in order, and the first match wins. u is where the
// foot of the perpendicular from the point falls along the segment, from 0 at a to 1 at b.
// Example: with a=(0,0), b=(10,0) and the point at (9,2), u is 0.9 and the foot is (9,0), which is
// within 3 pixels. The point is also within 5 pixels of b, so index becomes i+1.
bool CChartLineSerie::HitTest(const CPoint& point, int& index) const {
    index = -1;
    unsigned first = 0;
    unsigned last = 0;
    if (!WidenedIndexRange(first, last))
        return false;
    const auto near = [&point](const CPoint& end, int distance) {
        return std::abs(static_cast<double>(point.x) - end.x) <= distance &&
               std::abs(static_cast<double>(point.y) - end.y) <= distance;
    };
    for (unsigned i = first; i < last; ++i) {
        const CPoint a = PointToPixel(i);
        const CPoint b = PointToPixel(i + 1);
        const double dx = static_cast<double>(b.x) - a.x;
        const double dy = static_cast<double>(b.y) - a.y;
        const double length2 = dx * dx + dy * dy;
        // A segment whose two ends share a pixel has no direction, and testing it would divide by
        // zero.
        if (length2 == 0)
            continue;
        const double u =
            ((static_cast<double>(point.x) - a.x) * dx + (static_cast<double>(point.y) - a.y) * dy) / length2;
        if (u < 0 || u > 1)
            continue;
        if (std::abs(a.x + u * dx - point.x) > kSegmentDistance || std::abs(a.y + u * dy - point.y) > kSegmentDistance)
            continue;
        // The end at b is checked before a. When neither end is near, the hit still counts but
        // index stays -1.
        if (near(b, kEndDistance))
            index = static_cast<int>(i + 1);
        else if (near(a, kEndDistance))
            index = static_cast<int>(i);
        return true;
    }
    return false;
}

void CChartLineSerie::DrawLegendSample(CDC& dc, const CRect& rect) const {
    // An unnamed series draws no sample.
    if (GetName().isEmpty() || !dc.GetPainter())
        return;
    QPainter& painter = *dc.GetPainter();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Unlike LinePen, this always uses a round-capped pen, even for style 0.
    painter.setPen(QPen(ColorRef::ToQColor(GetColour()), std::max(1, m_penWidth), QtPenStyle(m_penStyle), Qt::RoundCap,
                        Qt::RoundJoin));
    const int y = rect.top + rect.Height() / 2;
    painter.drawLine(QPoint(rect.left, y), QPoint(rect.right, y));
    painter.restore();
}
