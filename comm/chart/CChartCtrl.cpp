/*
 * Chart widget that renders its title, legend, axes, plotting border and series into an off-screen
 * pixmap in Redraw. paintEvent copies that pixmap to the window and adds the zoom rectangle and
 * the overlays. Redraw paints only while m_redrawLock is at least 1: LockRedraw lowers it and
 * UnlockRedraw raises it, and a redraw asked in between runs once the count is positive again.
 * Axes are held by side index and series by their id.
 */
#include "comm/chart/CChartCtrl.h"

#include "comm/chart/CChartAxis.h"
#include "comm/chart/CChartLegend.h"
#include "comm/chart/CChartLineSerie.h"
#include "comm/chart/CChartStandardAxis.h"
#include "comm/chart/CChartTitle.h"
#include "platform/DeviceContext.h"
#include "platform/DrawEdge.h"
#include "platform/TextMeasurerFontMetrics.h"

#include <QLinearGradient>
#include <QPainter>
#include <optional>

// A null measurer is replaced by a font-metrics measurer.
CChartCtrl::CChartCtrl(QWidget* parent, std::unique_ptr<TextMeasurer> measurer)
    : QWidget(parent), m_measurer(measurer ? std::move(measurer) : std::make_unique<TextMeasurerFontMetrics>()),
      m_legend(std::make_unique<CChartLegend>(this)), m_title(std::make_unique<CChartTitle>()) {
    // The bitmap covers the whole window: nothing is erased before painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    // Background and both gradient colours start as the palette's button colour.
    const COLORREF face = ColorRef::FromQColor(palette().color(QPalette::Button));
    m_gradientOuter = m_gradientInner = m_backgroundColour = face;
}

CChartCtrl::~CChartCtrl() {
    // Series leave their axes first.
    m_series.clear();
    m_overlays.clear();
    for (auto& axis : m_axes)
        axis.reset();
    m_legend.reset();
    m_title.reset();
}

void CChartCtrl::Redraw() {
    // While the count is below 1 the request is only marked pending; RunPendingRedraw performs it
    // later.
    if (m_redrawLock < 1) {
        m_redrawPending = true;
        return;
    }
    const CRect client(0, 0, width(), height());
    m_plottingRect = client;
    if (m_bitmap.isNull() && !client.IsRectEmpty()) {
        // The pixmap is scaled by the device pixel ratio so that high-density screens get full
        // resolution. It is remade only when null, which resizeEvent arranges.
        const qreal ratio = devicePixelRatioF();
        m_bitmap = QPixmap(size() * ratio);
        m_bitmap.setDevicePixelRatio(ratio);
    }
    // A window without area is still laid out, with nothing to draw on.
    std::optional<QPainter> painter;
    if (!m_bitmap.isNull())
        painter.emplace(&m_bitmap);
    CDC dc(painter ? &*painter : nullptr, *m_measurer);
    PaintBackground(dc, client);
    CRect inner = client;
    // The chart is laid out 3 pixels inside the edge drawn by PaintBackground.
    inner.DeflateRect(3, 3);
    PaintChart(dc, inner);
    // Scroll bars are placed after layout, so they follow the final plotting rectangle.
    for (const auto& axis : m_axes)
        if (axis)
            axis->PlaceScrollBar();
    // Schedules paintEvent, which copies the pixmap to the window.
    update();
}

void CChartCtrl::LockRedraw() {
    // Starting from 1, LockRedraw brings the count to 0; Redraw calls then only mark pending until
    // UnlockRedraw brings it back to 1 and one redraw runs.
    --m_redrawLock;
    RunPendingRedraw();
}

void CChartCtrl::UnlockRedraw() {
    ++m_redrawLock;
    RunPendingRedraw();
}

void CChartCtrl::RunPendingRedraw() {
    if (m_redrawLock > 0 && m_redrawPending) {
        // The flag is cleared before redrawing so the same request does not run twice.
        m_redrawPending = false;
        Redraw();
    }
}

void CChartCtrl::SetBackgroundGradient(COLORREF outer, COLORREF inner, int type) {
    m_gradientOuter = outer;
    m_gradientInner = inner;
    // m_gradient decides whether these are used; nothing is redrawn here.
    m_gradientType = type;
}

// Needs a painter; PaintBackground returns early without one.
void CChartCtrl::FillGradient(CDC& dc, const CRect& rect, bool acrossX, COLORREF from, COLORREF to) const {
    const QPointF start(rect.left, rect.top);
    const QPointF end = acrossX ? QPointF(rect.right, rect.top) : QPointF(rect.left, rect.bottom);
    QLinearGradient gradient(start, end);
    gradient.setColorAt(0, ColorRef::ToQColor(from));
    gradient.setColorAt(1, ColorRef::ToQColor(to));
    dc.GetPainter()->fillRect(rect.ToQRect(), gradient);
}

void CChartCtrl::PaintBackground(CDC& dc, const CRect& rect) {
    if (!dc.GetPainter())
        return;
    if (!m_gradient) {
        dc.SetBkColor(m_backgroundColour);
        dc.FillSolidRect(rect, m_backgroundColour);
    } else {
        const bool acrossX = m_gradientType == GradientHorizontal || m_gradientType == GradientHorizontalDouble;
        // Types other than the four named fill nothing; only the edge is drawn.
        if (m_gradientType == GradientHorizontal || m_gradientType == GradientVertical) {
            FillGradient(dc, rect, acrossX, m_gradientOuter, m_gradientInner);
        } else if (m_gradientType == GradientHorizontalDouble || m_gradientType == GradientVerticalDouble) {
            // The outer colour at both ends, the inner one in the middle.
            CRect first = rect;
            CRect second = rect;
            if (acrossX)
                first.right = second.left = rect.left + rect.Width() / 2;
            else
                first.bottom = second.top = rect.top + rect.Height() / 2;
            FillGradient(dc, first, acrossX, m_gradientOuter, m_gradientInner);
            FillGradient(dc, second, acrossX, m_gradientInner, m_gradientOuter);
        }
    }
    // The edge is drawn over the fill.
    DrawEdge(*dc.GetPainter(), rect.ToQRect(), static_cast<unsigned>(m_edgeType), palette());
}

void CChartCtrl::PaintChart(CDC& dc, CRect rect) {
    // Each step narrows the plotting rectangle that the next one gets.
    m_plottingRect = rect;
    // The title takes a strip at the top, and the plotting area starts below it.
    const CSize titleSize = m_title->TitleSize(dc);
    m_plottingRect.top += titleSize.cy;
    m_title->SetRect(CRect(rect.left, rect.top, rect.right, rect.top + titleSize.cy));
    m_title->DrawTitle(dc);

    // The legend takes its space from what is left.
    m_legend->ReserveLegendSpace(dc, m_plottingRect);

    // A first pass reserves the margins, a second draws the axes along the final plotting rectangle.
    for (const bool drawing : {false, true})
        for (const auto& axis : m_axes) {
            if (!axis)
                continue;
            // Tick step and first tick are computed again in the second pass because the plotting
            // rectangle has been narrowed by every axis in the first pass.
            axis->SetAxisGeometry(m_plottingRect, rect);
            axis->ComputeTickStep();
            axis->ComputeFirstTick();
            if (drawing)
                axis->DrawAxis(dc);
            else
                axis->ReserveMargin(dc, m_plottingRect, rect);
        }

    const CRect& plot = m_plottingRect;
    const LOGPEN oldPen = dc.SelectPen(LOGPEN{PenStyle::Solid, {0, 0}, m_borderColour});
    dc.MoveTo(CPoint(plot.left, plot.top));
    dc.LineTo(CPoint(plot.right, plot.top));
    dc.LineTo(CPoint(plot.right, plot.bottom));
    dc.LineTo(CPoint(plot.left, plot.bottom));
    dc.LineTo(CPoint(plot.left, plot.top));
    dc.SelectPen(oldPen);

    // One pixel wider and taller, so series can reach the right and bottom border lines.
    const CRect drawing(plot.left, plot.top, plot.right + 1, plot.bottom + 1);
    for (const auto& [id, series] : m_series) {
        series->SetDrawingRect(drawing);
        series->DrawAll(dc);
    }
    // Point labels are clipped to the plotting area and drawn after every series, so they lie
    // above all lines.
    if (QPainter* painter = dc.GetPainter()) {
        painter->save();
        painter->setClipRect(plot.ToQRect(), Qt::IntersectClip);
        for (const auto& [id, series] : m_series)
            series->DrawPointLabels(dc);
        painter->restore();
    }
    // The legend is drawn last, above the series.
    m_legend->DrawLegend(dc);
}

CChartStandardAxis* CChartCtrl::AddStandardAxis(int side) {
    // A side outside Left to Top yields null and adds nothing.
    if (side < CChartAxis::Left || side > CChartAxis::Top)
        return nullptr;
    auto axis = std::make_unique<CChartStandardAxis>();
    axis->Attach(this, side);
    CChartStandardAxis* added = axis.get();
    // Series on the axis being replaced move to the new one rather than keep a pointer to a deleted axis.
    if (CChartAxis* old = m_axes[side].get())
        for (CChartSerie* series : old->Series()) {
            if (series->GetHorizontalAxis() == old)
                series->SetHorizontalAxis(added);
            if (series->GetVerticalAxis() == old)
                series->SetVerticalAxis(added);
            added->RegisterSeries(series);
        }
    // The old axis is destroyed here, after its series have been moved to the new one.
    m_axes[side] = std::move(axis);
    return added;
}

CChartAxis* CChartCtrl::GetAxis(int side) const {
    return side >= CChartAxis::Left && side <= CChartAxis::Top ? m_axes[side].get() : nullptr;
}

CChartLineSerie* CChartCtrl::AddLineSeries() {
    auto series = std::make_unique<CChartLineSerie>(this);
    CChartLineSerie* added = series.get();
    added->SetDrawingRect(m_plottingRect);
    // Colours repeat in palette order by the current series count.
    added->SetColour(kSeriesPalette[m_series.size() % kSeriesPalette.size()]);
    Redraw();
    CChartAxis* bottom = GetBottomAxis();
    CChartAxis* left = GetLeftAxis();
    added->SetHorizontalAxis(bottom);
    added->SetVerticalAxis(left);
    // Keyed by the id the series reports; a series with an existing id replaces the one stored
    // there.
    m_series[added->GetSerieId()] = std::move(series);
    // While the count is lowered, the redraws asked by FitAutoRange and by the Redraw below only
    // mark pending, and UnlockRedraw then runs at most one.
    LockRedraw();
    if (left) {
        left->RegisterSeries(added);
        left->FitAutoRange();
    }
    if (bottom) {
        bottom->RegisterSeries(added);
        bottom->FitAutoRange();
    }
    Redraw();
    UnlockRedraw();
    return added;
}

CChartSerie* CChartCtrl::FindSeries(unsigned id) const {
    const auto found = m_series.find(id);
    return found == m_series.end() ? nullptr : found->second.get();
}

void CChartCtrl::ClearSeries() {
    m_series.clear();
    Redraw();
}

void CChartCtrl::RestoreAxisRanges() {
    // All four ranges are restored under one lock so the chart redraws once, not once per axis.
    LockRedraw();
    for (int side : {CChartAxis::Bottom, CChartAxis::Left, CChartAxis::Top, CChartAxis::Right})
        if (CChartAxis* axis = GetAxis(side))
            axis->RestoreRange();
    UnlockRedraw();
}

void CChartCtrl::SyncScrollBars() {
    for (const auto& axis : m_axes)
        if (axis) {
            axis->SyncScrollBar();
            // Axes that fit to the visible points refit, since scrolling changes which points are
            // visible.
            if (axis->GetAutoMode() == CChartAxis::VisiblePoints)
                axis->FitAutoRange();
        }
}

void CChartCtrl::AddOverlay(std::unique_ptr<ChartOverlay> overlay) {
    m_overlays.push_back(std::move(overlay));
}

void CChartCtrl::DrawNewSegmentsOf(CChartSerie& series) {
    // Nothing is drawn before the first layout makes the pixmap.
    if (m_bitmap.isNull())
        return;
    {
        QPainter painter(&m_bitmap);
        CDC dc(&painter, *m_measurer);
        // Only new segments are drawn onto the existing pixmap, without a full layout.
        series.DrawNewSegments(dc);
    }
    // The painter's scope has already ended, so the pixmap is no longer being painted when the
    // window copies it.
    update();
}

void CChartCtrl::paintEvent(QPaintEvent*) {
    // The first paint lays the chart out once.
    if (!m_firstPaintDone) {
        Redraw();
        m_firstPaintDone = true;
    }
    QPainter painter(this);
    if (!m_bitmap.isNull())
        painter.drawPixmap(0, 0, m_bitmap);
    CDC dc(&painter, *m_measurer);
    // The zoom rectangle is drawn on the window, not into the pixmap, so it disappears at the next
    // paint.
    if (m_zooming && m_zoomEnabled) {
        dc.SelectPen(LOGPEN{PenStyle::Solid, {1, 0}, m_zoomRectColour});
        dc.MoveTo(m_zoomStart);
        dc.LineTo(CPoint(m_zoomEnd.x, m_zoomStart.y));
        dc.LineTo(m_zoomEnd);
        dc.LineTo(CPoint(m_zoomStart.x, m_zoomEnd.y));
        dc.LineTo(m_zoomStart);
    }
    for (const auto& overlay : m_overlays)
        overlay->Draw(dc);
}

void CChartCtrl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The next redraw makes a bitmap of the new size.
    m_bitmap = QPixmap();
    Redraw();
}
