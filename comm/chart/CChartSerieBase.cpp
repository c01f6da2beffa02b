/*
 * Stores the X/Y points of a series and converts them through its two axes. Bounds come from the
 * point array's minimum and maximum. The visible index range comes from a binary search on the
 * ordered coordinate against the axis limits. AppendPoint adds a point, refits the axes and asks
 * the chart to draw the new piece. Labels are kept by index, and mouse events go through HitTest
 * to the listener.
 */
#include "comm/chart/CChartSerieBase.h"

#include "comm/chart/CChartAxis.h"
#include "comm/chart/CChartCtrl.h"

#include <algorithm>
#include <cmath>

CChartSerieBase<SChartXYPoint>::CChartSerieBase(CChartCtrl* chart) : CChartSerie(chart) {}

CChartSerieBase<SChartXYPoint>::~CChartSerieBase() = default;

CPoint CChartSerieBase<SChartXYPoint>::PointToPixel(unsigned index) const {
    // index must be below PointCount, and both axes must be set.
    return PixelOf(m_points[index]);
}

CPoint CChartSerieBase<SChartXYPoint>::PixelOf(const SChartXYPoint& point) const {
    return CPoint(GetHorizontalAxis()->ValueToPixel(point.X), GetVerticalAxis()->ValueToPixel(point.Y));
}

bool CChartSerieBase<SChartXYPoint>::GetXBounds(double& low, double& high) const {
    // A hidden or empty series reports no bounds and leaves low and high unchanged.
    if (!IsVisible() || m_points.Count() == 0)
        return false;
    low = m_points.XMin();
    high = m_points.XMax();
    return true;
}

bool CChartSerieBase<SChartXYPoint>::GetYBounds(double& low, double& high) const {
    if (!IsVisible() || m_points.Count() == 0)
        return false;
    low = m_points.YMin();
    high = m_points.YMax();
    return true;
}

bool CChartSerieBase<SChartXYPoint>::GetVisibleXBounds(double& low, double& high) const {
    return VisibleBounds(true, low, high);
}

bool CChartSerieBase<SChartXYPoint>::GetVisibleYBounds(double& low, double& high) const {
    return VisibleBounds(false, low, high);
}

bool CChartSerieBase<SChartXYPoint>::VisibleBounds(bool ofX, double& low, double& high) const {
    // Bounds of one coordinate need the series ordered by the other: X bounds need a Y ordering.
    // Any other ordering gives no bounds.
    const int ordering = ofX ? ChartPointArray::ByY : ChartPointArray::ByX;
    unsigned first = 0;
    unsigned last = 0;
    if (!IsVisible() || m_points.GetOrdering() != ordering || !GetVisibleIndexRange(first, last))
        return false;
    // Without a point before the last one there are no bounds to tell.
    if (first >= last)
        return false;
    const auto& points = m_points.Points();
    // The end iterator stops before last. For example, first 2 and last 5 scan the points at 2, 3
    // and 4.
    const auto [lowest, highest] = std::minmax_element(
        points.begin() + first, points.begin() + last,
        [ofX](const SChartXYPoint& a, const SChartXYPoint& b) { return ofX ? a.X < b.X : a.Y < b.Y; });
    low = ofX ? lowest->X : lowest->Y;
    high = ofX ? highest->X : highest->Y;
    return true;
}

bool CChartSerieBase<SChartXYPoint>::GetVisibleIndexRange(unsigned& first, unsigned& last) const {
    const unsigned count = m_points.Count();
    if (count == 0)
        return false;
    const int ordering = m_points.GetOrdering();
    // In an unordered series every point counts as visible.
    if (ordering == ChartPointArray::Unordered) {
        first = 0;
        last = count - 1;
        return true;
    }
    const bool byY = ordering == ChartPointArray::ByY;
    const CChartAxis* axis = byY ? GetVerticalAxis() : GetHorizontalAxis();
    // An unknown ordering or a missing axis gives no range.
    if ((ordering != ChartPointArray::ByX && !byY) || !axis)
        return false;
    first = SearchKey(byY, axis->GetMin(), 0, count - 1);
    // The search for the maximum starts at first, because the keys are ordered.
    last = SearchKey(byY, axis->GetMax(), first, count - 1);
    return true;
}

// Halves lo..hi until it cannot narrow further, returning lo when the middle key is above the
// value and hi otherwise. For example, with keys 1 to 5 at indices 0 to 4, the value 2.5 returns 1
// and the value 0.5 returns 0. Computing mid as lo + (hi - lo) / 2 cannot overflow. The lo >= mid
// check stops hi from going below lo.
unsigned CChartSerieBase<SChartXYPoint>::SearchKey(bool byY, double value, unsigned lo, unsigned hi) const {
    for (;;) {
        const unsigned mid = lo + (hi - lo) / 2;
        const double key = byY ? m_points[mid].Y : m_points[mid].X;
        if (key > value) {
            if (lo >= mid)
                return lo;
            hi = mid - 1;
        } else {
            if (mid >= hi)
                return hi;
            lo = mid + 1;
        }
    }
}

void CChartSerieBase<SChartXYPoint>::AppendPoint(double x, double y) {
    // isfinite rejects both NaN and infinities.
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    m_points.AddPoint(SChartXYPoint{x, y});
    CChartCtrl& chart = *GetChart();
    // No step between the lock and the unlock returns early, so each lock is always released.
    chart.LockRedraw();
    if (GetHorizontalAxis())
        GetHorizontalAxis()->FitAutoRange();
    if (GetVerticalAxis())
        GetVerticalAxis()->FitAutoRange();
    chart.UnlockRedraw();
    // The new piece is drawn only after redraw is unlocked.
    chart.DrawNewSegmentsOf(*this);
}

void CChartSerieBase<SChartXYPoint>::SetPointLabel(unsigned index, std::unique_ptr<ChartPointLabel> label) {
    // Any label already at this index is replaced and destroyed. The index may lie past the last
    // point.
    m_pointLabels[index] = std::move(label);
}

void CChartSerieBase<SChartXYPoint>::DrawPointLabels(CDC& dc) {
    if (!HasAxes())
        return;
    // Labels past the last point are kept but not drawn until that point exists.
    for (const auto& [index, label] : m_pointLabels)
        if (label && index < m_points.Count())
            label->Draw(dc, PointToPixel(index));
}

bool CChartSerieBase<SChartXYPoint>::OnMouseEvent(int event, const CPoint& point) {
    if (!m_listener)
        return false;
    // A move event needs TellsMoves, and every other event needs TellsClicks.
    if (event == ChartMouseEvent::Move ? !TellsMoves() : !TellsClicks())
        return false;
    int index = -1;
    if (!HitTest(point, index))
        return false;
    // index is whatever HitTest gave, and -1 when the hit named no point.
    m_listener->OnSeriesEvent(event, point, *this, index);
    return true;
}
