// The chart's mouse handling: zoom with the left button, pan with the right, and the events its listener,
// overlays and series are told of.
#include "comm/chart/CChartAxis.h"
#include "comm/chart/CChartCtrl.h"
#include "comm/chart/CChartLegend.h"
#include "comm/chart/CChartScrollBar.h"
#include "comm/chart/CChartSerie.h"
#include "comm/chart/CChartTitle.h"

#include <QMouseEvent>
#include <utility>

namespace {

// The event's position in widget pixels, rounded to whole points.
CPoint PointOf(const QMouseEvent* event) {
    return CPoint(event->position().toPoint());
}

// The range between the values of two pixels, lower value first on an inverted axis too.
void ZoomAxisTo(CChartAxis* axis, int from, int to) {
    if (!axis)
        return;
    double low = axis->PixelToValue(from);
    double high = axis->PixelToValue(to);
    if (axis->IsInverted())
        std::swap(low, high);
    axis->ZoomToRange(low, high);
}

} // namespace

// Only left and right presses are handled; other buttons are ignored and reach no listener or
// series.
void CChartCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        OnLeftButtonDown(PointOf(event));
    else if (event->button() == Qt::RightButton)
        OnRightButtonDown(PointOf(event));
}

void CChartCtrl::mouseReleaseEvent(QMouseEvent* event) {
    // A left release settles the zoom band. A right release only ends panning, because no pan step
    // happens on release.
    if (event->button() == Qt::LeftButton) {
        OnLeftButtonUp(PointOf(event));
    } else if (event->button() == Qt::RightButton) {
        m_panning = false;
        DispatchEvent(ChartMouseEvent::RightUp, PointOf(event));
    }
}

void CChartCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        DispatchEvent(ChartMouseEvent::LeftDoubleClick, PointOf(event));
    else if (event->button() == Qt::RightButton)
        DispatchEvent(ChartMouseEvent::RightDoubleClick, PointOf(event));
}

void CChartCtrl::mouseMoveEvent(QMouseEvent* event) {
    OnMouseMove(PointOf(event));
}

// The band starts with both corners at the press point, even outside the plotting area. A click
// without a move therefore leaves a zero-size band, which OnLeftButtonUp neither zooms to nor
// restores.
void CChartCtrl::OnLeftButtonDown(const CPoint& point) {
    if (m_zoomEnabled) {
        m_zooming = true;
        m_zoomStart = m_zoomEnd = point;
    }
    // Overlays only hear presses inside the plotting area; update() repaints so that they can show
    // their reaction.
    if (m_plottingRect.PtInRect(point)) {
        for (const auto& overlay : m_overlays)
            overlay->OnLeftButtonDown(point);
        update();
    }
    DispatchEvent(ChartMouseEvent::LeftDown, point);
}

void CChartCtrl::OnLeftButtonUp(const CPoint& point) {
    m_zooming = false;
    if (m_zoomEnabled) {
        // The band's second corner is the last point the pointer moved to, not the release point.
        // From (100,50): an end at (80,120) restores, because x went left; (200,50) does nothing,
        // because the band has no height; (200,150) zooms.
        if (m_zoomEnd.x < m_zoomStart.x || m_zoomEnd.y < m_zoomStart.y)
            RestoreAxisRanges();
        else if (m_zoomEnd.x != m_zoomStart.x && m_zoomEnd.y != m_zoomStart.y)
            ZoomToBand();
    }
    if (m_plottingRect.PtInRect(point))
        for (const auto& overlay : m_overlays)
            overlay->OnLeftButtonUp(point);
    // The band goes whatever it did.
    update();
    DispatchEvent(ChartMouseEvent::LeftUp, point);
}

void CChartCtrl::ZoomToBand() {
    ZoomAxisTo(GetBottomAxis(), m_zoomStart.x, m_zoomEnd.x);
    ZoomAxisTo(GetTopAxis(), m_zoomStart.x, m_zoomEnd.x);
    // Screen y grows downward: the band's bottom edge holds the low values.
    ZoomAxisTo(GetLeftAxis(), m_zoomEnd.y, m_zoomStart.y);
    ZoomAxisTo(GetRightAxis(), m_zoomEnd.y, m_zoomStart.y);
    // One Redraw after all four axes have changed, so the new ranges are laid out and drawn
    // together.
    Redraw();
}

void CChartCtrl::OnRightButtonDown(const CPoint& point) {
    // m_panning is set even when panning is disabled, but OnMouseMove also checks m_panEnabled, so
    // nothing pans then.
    m_panning = true;
    if (m_panEnabled)
        m_lastPanPoint = point;
    DispatchEvent(ChartMouseEvent::RightDown, point);
}

void CChartCtrl::OnMouseMove(const CPoint& point) {
    if (m_zooming && m_zoomEnabled) {
        m_zoomEnd = point;
        update();
    }
    // Moves that return to the last pan point are skipped, so there is no empty redraw.
    if (m_panning && m_panEnabled && point != m_lastPanPoint)
        PanTo(point);
    ShowScrollBarUnder(point);
    const bool inPlot = m_plottingRect.PtInRect(point);
    if (inPlot) {
        for (const auto& overlay : m_overlays)
            overlay->OnMouseMove(point);
        update();
    }
    // With the standard cursor off, the pointer is hidden only over the plotting area and stays an
    // arrow elsewhere.
    if (m_standardCursor || !inPlot)
        setCursor(Qt::ArrowCursor);
    else
        setCursor(Qt::BlankCursor);
    DispatchEvent(ChartMouseEvent::Move, point);
}

void CChartCtrl::PanTo(const CPoint& point) {
    // Under the lock, Redraw only marks itself pending and UnlockRedraw then draws once for all
    // four axes. repaint() paints at once instead of queueing, so the chart keeps up with the
    // pointer.
    LockRedraw();
    // Vertical axes pan by the y movement and horizontal ones by the x movement. From (100,200) to
    // (110,195), the left and right axes pan 200→195 and the bottom and top axes 100→110.
    for (CChartAxis* axis : {GetLeftAxis(), GetRightAxis()})
        if (axis)
            axis->PanByPixels(m_lastPanPoint.y, point.y);
    for (CChartAxis* axis : {GetBottomAxis(), GetTopAxis()})
        if (axis)
            axis->PanByPixels(m_lastPanPoint.x, point.x);
    Redraw();
    UnlockRedraw();
    repaint();
    // Storing the point after panning makes each move pan only by its increment since the previous
    // one.
    m_lastPanPoint = point;
}

void CChartCtrl::ShowScrollBarUnder(const CPoint& point) {
    // Bars that hide themselves appear only while the pointer is over them, hidden or not.
    for (const auto& axis : m_axes) {
        CChartScrollBar* bar = axis ? axis->ScrollBar() : nullptr;
        // Bars that cannot scroll or do not hide themselves keep whatever visibility they had.
        if (bar && bar->IsScrollEnabled() && bar->HidesWhenAway())
            bar->setVisible(bar->geometry().contains(point.ToQPoint()));
    }
}

// The listener gets one call for every part that contains the point, in the order title, legend,
// axes, plotting area, so overlapping parts each hear the event.
void CChartCtrl::DispatchEvent(int event, const CPoint& point) {
    if (m_mouseListener) {
        if (m_title->GetRect().PtInRect(point))
            m_mouseListener->OnTitleEvent(event, point);
        if (m_legend->GetRect().PtInRect(point))
            m_mouseListener->OnLegendEvent(event, point);
        for (const auto& axis : m_axes)
            if (axis && axis->GetAxisRect().PtInRect(point))
                m_mouseListener->OnAxisEvent(event, point, *axis);
        if (m_plottingRect.PtInRect(point))
            m_mouseListener->OnPlottingAreaEvent(event, point);
    }
    // Iterating in reverse offers the event first to the highest id, the series drawn last and so
    // on top. The first series that returns true stops the offer.
    for (auto it = m_series.rbegin(); it != m_series.rend(); ++it)
        if (it->second->OnMouseEvent(event, point))
            break;
}
