/*
 * Implements the shared part of a chart axis. The axis keeps a current range and a set range that
 * RestoreRange returns to, and pixel ends given by SetAxisGeometry; it converts between values and
 * pixels through these. The chart calls SetAxisGeometry, ComputeTickStep and ComputeFirstTick,
 * then either ReserveMargin or DrawAxis; ticks come from the derived FirstTickValue,
 * NextTickValue, TickPixel and TickLabelText. Zooming, panning and scrolling all end in
 * ZoomToRange.
 */
#include "comm/chart/CChartAxis.h"

#include "comm/chart/CChartAxisLabel.h"
#include "comm/chart/CChartCtrl.h"
#include "comm/chart/CChartGrid.h"
#include "comm/chart/CChartScrollBar.h"
#include "comm/chart/CChartSerie.h"
#include "comm/chart/ChartFontInfo.h"
#include "comm/chart/ChartTextOut.h"
#include "platform/DeviceContext.h"
#include "platform/TextMeasurer.h"

#include <algorithm>
#include <cmath>

namespace {

// Pixels further than this from an axis's start are drawn at this distance: far outside any window, yet small
// enough for integers and the raster engine after a deep zoom.
constexpr double kPixelLimit = 1 << 22;
// Scroll steps beyond this count are not told apart.
constexpr double kScrollLimit = 1e9;

// NaN maps to `low` instead of an undefined cast; 1e12 clamped to 1<<22 gives 4194304.
int ClampToInt(double value, double low, double high) {
    return std::isnan(value) ? static_cast<int>(low) : static_cast<int>(std::clamp(value, low, high));
}

} // namespace

// Grid and caption exist from construction, but the scroll bar only after Attach, so SyncScrollBar
// and PlaceScrollBar do nothing before then.
CChartAxis::CChartAxis() : m_grid(std::make_unique<CChartGrid>()), m_caption(std::make_unique<CChartAxisLabel>()) {}

CChartAxis::~CChartAxis() = default;

void CChartAxis::Attach(CChartCtrl* chart, int side) {
    m_chart = chart;
    m_side = side;
    m_grid->SetChart(chart);
    m_caption->SetChart(chart);
    m_secondary = side == Right || side == Top;
    m_horizontal = side == Bottom || side == Top;
    m_grid->SetHorizontal(m_horizontal);
    m_caption->SetHorizontal(m_horizontal);
    // The bar starts at the chart's plotting rectangle as it is now; PlaceScrollBar moves it after
    // later layouts.
    m_scrollBar = std::make_unique<CChartScrollBar>(*this, chart, chart->GetPlottingRect());
}

void CChartAxis::SetCentredMode(bool centred) {
    m_centred = centred;
    RedrawChart();
}

int CChartAxis::Span() const {
    return std::abs(m_endPixel - m_startPixel);
}

bool CChartAxis::InSpan(int pixel) const {
    return pixel >= std::min(m_startPixel, m_endPixel) && pixel <= std::max(m_startPixel, m_endPixel);
}

// A vertical axis starts at the bottom pixel, so distance is subtracted. With start 100, end 500
// and a horizontal axis, distance 50 gives 150, or 450 when inverted.
int CChartAxis::PixelAt(double distance) const {
    const int d = ClampToInt(std::floor(distance), -kPixelLimit, kPixelLimit);
    if (m_horizontal)
        return m_inverted ? m_endPixel - d : m_startPixel + d;
    return m_inverted ? m_endPixel + d : m_startPixel - d;
}

int CChartAxis::ValueToPixel(double value) const {
    if (IsEmptyRange()) {
        const int half = Span() / 2;
        // For a vertical axis the start pixel is the bottom, so the middle lies above it.
        return m_horizontal ? m_startPixel + half : m_startPixel - half;
    }
    return m_centred ? CentredValueToPixel(value) : LinearValueToPixel(value);
}

int CChartAxis::LinearValueToPixel(double value) const {
    // Tick marks come here directly; an empty range keeps its middle rather than dividing by nothing.
    if (IsEmptyRange())
        return ValueToPixel(value);
    // Span 400, range 0 to 10, value 2.5: 400 * 2.5 / 10 = 100 pixels from the start.
    return PixelAt(Span() * (value - m_minimum) / (m_maximum - m_minimum));
}

double CChartAxis::PixelToValue(int pixel) const {
    const int span = Span();
    // A zero span would divide by zero, so it yields the minimum too.
    if (IsEmptyRange() || span == 0)
        return m_minimum;
    int offset = 0;
    if (m_horizontal)
        offset = m_inverted ? m_endPixel - pixel : pixel - m_startPixel;
    else
        offset = m_inverted ? pixel - m_endPixel : m_startPixel - pixel;
    // Start 100, pixel 150, span 400, range 0 to 10: 0 + 50 / 400 * 10 = 1.25.
    return m_minimum + static_cast<double>(offset) / span * (m_maximum - m_minimum);
}

void CChartAxis::SetRange(double minimum, double maximum) {
    // The set range is updated as well, so a later RestoreRange comes back to these values rather
    // than to an earlier one.
    m_minimum = m_setMinimum = minimum;
    m_maximum = m_setMaximum = maximum;
    SyncScrollBar();
    RedrawChart();
}

void CChartAxis::RestoreRange() {
    m_minimum = m_setMinimum;
    m_maximum = m_setMaximum;
    SyncScrollBar();
    RedrawChart();
}

// In Manual mode nothing is fitted; the scroll bar is still synced first.
bool CChartAxis::FitAutoRange() {
    SyncScrollBar();
    double low = 0.0;
    double high = 0.0;
    if (m_autoMode == AllPoints)
        SeriesRange(false, low, high);
    else if (m_autoMode == VisiblePoints)
        SeriesRange(true, low, high);
    else
        return false;
    // Redraws only when the bounds changed. With no series bounds at all the range becomes 0 to 0,
    // an empty range.
    if (low != m_minimum || high != m_maximum) {
        m_minimum = m_setMinimum = low;
        m_maximum = m_setMaximum = high;
        SyncScrollBar();
        RedrawChart();
    }
    return false;
}

void CChartAxis::SeriesRange(bool visibleOnly, double& low, double& high) const {
    low = high = 0.0;
    for (size_t i = 0; i < m_series.size(); ++i) {
        const CChartSerie& series = *m_series[i];
        double seriesLow = 0.0;
        double seriesHigh = 0.0;
        bool has = false;
        if (visibleOnly)
            has = m_horizontal ? series.GetVisibleXBounds(seriesLow, seriesHigh)
                               : series.GetVisibleYBounds(seriesLow, seriesHigh);
        else
            has = m_horizontal ? series.GetXBounds(seriesLow, seriesHigh) : series.GetYBounds(seriesLow, seriesHigh);
        if (!has)
            continue;
        // First series 5..8, then 2..6: the result is 2..8.
        low = i == 0 ? seriesLow : std::min(low, seriesLow);
        high = i == 0 ? seriesHigh : std::max(high, seriesHigh);
    }
}

void CChartAxis::RegisterSeries(CChartSerie* series) {
    // A series registered twice is kept once.
    if (std::find(m_series.begin(), m_series.end(), series) == m_series.end())
        m_series.push_back(series);
}

void CChartAxis::UnregisterSeries(CChartSerie* series) {
    std::erase(m_series, series);
}

void CChartAxis::RedrawChart() {
    if (m_chart)
        m_chart->Redraw();
}

void CChartAxis::SetAxisGeometry(const CRect& plotting, const CRect& chart) {
    // The value minimum sits at the left for horizontal axes and at the bottom for vertical ones.
    m_startPixel = m_horizontal ? plotting.left : plotting.bottom;
    m_endPixel = m_horizontal ? plotting.right : plotting.top;
    m_axisRect = chart;
    // The axis rectangle is the chart rectangle cut down to the strip on this side of the plotting
    // area; the default case covers Top.
    switch (m_side) {
    case Left:
        m_axisRect.right = plotting.left;
        break;
    case Bottom:
        m_axisRect.top = plotting.bottom;
        break;
    case Right:
        m_axisRect.left = plotting.right;
        break;
    default:
        m_axisRect.bottom = plotting.top;
        break;
    }
}

std::vector<double> CChartAxis::TickValues() const {
    if (IsEmptyRange())
        return {m_minimum};
    std::vector<double> ticks{FirstTickValue()};
    // At most one tick per pixel plus one: with a span of 0 only the first tick is returned. This
    // bounds the loop even if NextTickValue keeps succeeding.
    const size_t limit = static_cast<size_t>(Span()) + 1;
    double next = 0.0;
    // `next > ticks.back()` stops a rule that fails to advance.
    while (ticks.size() < limit && NextTickValue(ticks.back(), next) && next > ticks.back())
        ticks.push_back(next);
    return ticks;
}

CSize CChartAxis::MaxTickLabelSize(CDC& dc) const {
    const QFont font = ChartFontInfo::PointFont(m_tickFontFace, m_tickFontSize);
    CSize largest;
    for (double value : TickValues()) {
        // Labels placed outside the span do not widen the margin.
        if (!InSpan(ValueToPixel(value)))
            continue;
        const CSize size = dc.GetMeasurer().TextSize(font, TickLabelText(value));
        largest.cx = std::max(largest.cx, size.cx);
        largest.cy = std::max(largest.cy, size.cy);
    }
    return largest;
}

int CChartAxis::ReserveMargin(CDC& dc, CRect& plotting, const CRect& chart) {
    if (!m_visible)
        return 0;
    const CSize label = MaxTickLabelSize(dc);
    const CSize caption = m_caption->GetSize(dc);
    if (m_horizontal) {
        if (m_autoMargin)
            m_margin = caption.cy + label.cy + 6;
        // Plotting edges only move inward (min/max), so when several axes reserve space the
        // largest need wins.
        if (m_secondary)
            plotting.top = std::max(plotting.top, chart.top + m_margin);
        else
            plotting.bottom = std::min(plotting.bottom, chart.bottom - m_margin);
        // Room for half the last label beyond the plotting area.
        plotting.right = std::min(plotting.right, chart.right - 3 - label.cx / 2);
    } else {
        if (m_autoMargin)
            m_margin = caption.cx + label.cx + 10;
        // Leaves room for half of the top tick label above the plotting area.
        plotting.top = std::max(plotting.top, chart.top + label.cy / 2 + 3);
        if (m_secondary)
            plotting.right = std::min(plotting.right, chart.right - m_margin);
        else
            plotting.left = std::max(plotting.left, chart.left + m_margin);
    }
    return m_margin;
}

void CChartAxis::DrawAxis(CDC& dc) {
    if (!m_visible)
        return;
    // Pen, font, text colour and background mode are saved here and restored in reverse order at
    // the end.
    const LOGPEN oldPen = dc.SelectPen(LOGPEN{PenStyle::Solid, {0, 0}, m_axisColour});
    const QFont oldFont = dc.SelectFont(ChartFontInfo::PointFont(m_tickFontFace, m_tickFontSize));
    const COLORREF oldColour = dc.SetTextColor(m_tickLabelColour);
    const BkMode oldMode = dc.SetBkMode(BkMode::Transparent);

    const CRect& r = m_axisRect;
    if (m_horizontal) {
        // The line lies one pixel inside the axis rectangle's edge that borders the plotting area.
        const int y = m_secondary ? r.bottom - 1 : r.top + 1;
        dc.MoveTo(CPoint(m_startPixel, y));
        dc.LineTo(CPoint(m_endPixel, y));
    } else {
        const int x = m_secondary ? r.left + 1 : r.right - 1;
        dc.MoveTo(CPoint(x, m_startPixel));
        dc.LineTo(CPoint(x, m_endPixel));
    }

    const CSize label = MaxTickLabelSize(dc);
    const CSize caption = m_caption->GetSize(dc);
    // Halfway between the two end pixels: 100 and 500 give 300.
    const int middle = static_cast<int>(std::abs(static_cast<double>(m_startPixel) + m_endPixel) * 0.5);
    CPoint captionAt;
    switch (m_side) {
    case Left:
        // A vertical caption runs upward from its point, so starting half its length below the
        // middle centres it.
        captionAt = CPoint(r.left, middle + caption.cy / 2);
        break;
    case Bottom:
        captionAt = CPoint(middle - caption.cx / 2, r.top + label.cy + 2);
        break;
    case Right:
        captionAt = CPoint(r.right - caption.cx - 2, middle + caption.cy / 2);
        break;
    default:
        captionAt = CPoint(middle - caption.cx / 2, r.top);
        break;
    }
    m_caption->DrawAt(dc, captionAt);

    // The grid's ticks are refilled by DrawTick below before DrawGrid, so grid lines follow this
    // draw's ticks.
    m_grid->ClearTicks();
    for (double value : TickValues())
        DrawTick(dc, value, caption.cx);
    m_grid->DrawGrid(dc);

    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColour);
    dc.SelectFont(oldFont);
    dc.SelectPen(oldPen);
}

void CChartAxis::DrawTick(CDC& dc, double value, int captionWidth) {
    // The mark uses TickPixel and the label uses ValueToPixel; a derived axis may place them
    // apart.
    const int tick = TickPixel(value);
    const int at = ValueToPixel(value);
    const QString text = TickLabelText(value);
    const CSize extent = dc.GetTextExtent(text);
    const CRect& r = m_axisRect;
    CPoint from;
    CPoint to;
    CPoint label;
    switch (m_side) {
    case Left:
        from = CPoint(r.right - 1, tick);
        // Each mark is 3 pixels long and runs from the plotting edge into the axis strip.
        to = CPoint(r.right - 4, tick);
        label = CPoint(r.left + captionWidth + 4, at - extent.cy / 2);
        break;
    case Bottom:
        from = CPoint(tick, r.top + 1);
        to = CPoint(tick, r.top + 4);
        label = CPoint(at - extent.cx / 2, r.top + 5);
        break;
    case Right:
        from = CPoint(r.left + 1, tick);
        to = CPoint(r.left + 4, tick);
        label = CPoint(r.left + 6, at - extent.cy / 2);
        break;
    default:
        from = CPoint(tick, r.bottom - 1);
        to = CPoint(tick, r.bottom - 4);
        label = CPoint(at - extent.cx / 2, r.bottom - extent.cy - 5);
        break;
    }
    // Marks and labels are drawn only within the span, but the grid receives every tick.
    if (InSpan(tick)) {
        dc.MoveTo(from);
        dc.LineTo(to);
    }
    if (InSpan(at))
        ChartTextOut(dc, label, text);
    m_grid->AddTick(tick);
}

void CChartAxis::ZoomToRange(double minimum, double maximum) {
    // Ignored when zoom is disabled or the range is empty. Neither the set range nor the display
    // changes here; the caller redraws.
    if (!m_zoomEnabled || IsEmptyRange())
        return;
    m_minimum = minimum;
    // A span narrower than m_minSpan is widened from the minimum: 2 to 2.0005 with 0.001 becomes 2
    // to 2.001.
    m_maximum = maximum - minimum < m_minSpan ? minimum + m_minSpan : maximum;
    SyncScrollBar();
}

void CChartAxis::PanByPixels(int from, int to) {
    // On a 400-pixel axis from 0 to 10, dragging from 100 to 140 shifts by -1, so the range
    // becomes -1 to 9.
    const double shift = PixelToValue(from) - PixelToValue(to);
    ZoomToRange(m_minimum + shift, m_maximum + shift);
}

void CChartAxis::ScrollSteps(int& steps, int& position) const {
    double low = 0.0;
    double high = 0.0;
    SeriesRange(false, low, high);
    const double span = m_maximum - m_minimum;
    const double all = high - low;
    if (span != 0.0 && all != 0.0) {
        // One step is a tenth of the visible span. With data from 0 to 100 and a view of 20 to 40,
        // steps = ceil(100 / 2) = 50 and position = trunc(20 / 100 * 50) = 10.
        steps = ClampToInt(std::ceil(all / (span / 10)), 1, kScrollLimit);
        position = ClampToInt(std::trunc((m_minimum - low) / all * steps), -kScrollLimit, kScrollLimit);
    } else {
        // With an empty view or empty data both values are 1.
        steps = position = 1;
    }
}

void CChartAxis::ScrollBySteps(int previous, int position, bool mirrored) {
    // Each step moves the range by a tenth of its span; moving from position 10 to 12 on a span of
    // 20 shifts by 4.
    const double shift = (m_maximum - m_minimum) / 10 * (static_cast<double>(position) - previous);
    if (mirrored)
        ZoomToRange(m_minimum - shift, m_maximum - shift);
    else
        ZoomToRange(m_minimum + shift, m_maximum + shift);
    if (m_chart)
        m_chart->SyncScrollBars();
}

bool CChartAxis::IsScrollMirrored() const {
    // A plain horizontal axis is not mirrored; a plain vertical one is, because its high values
    // are at the top.
    return m_horizontal == m_inverted;
}

void CChartAxis::SyncScrollBar() {
    if (m_scrollBar)
        m_scrollBar->Sync();
}

void CChartAxis::PlaceScrollBar() {
    if (m_scrollBar && m_chart)
        m_scrollBar->Place(m_chart->GetPlottingRect());
}

void CChartAxis::SetTickLabelFont(const QString& face, int size) {
    // Takes effect at the next layout; no redraw is asked.
    m_tickFontFace = face;
    m_tickFontSize = size;
}

void CChartAxis::SetMargin(bool automatic, int margin) {
    m_autoMargin = automatic;
    m_margin = margin;
}
