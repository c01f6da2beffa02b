/*
 * Draws one axis's grid as dashed lines across the plotting area, clipped to it, in the grid
 * colour: at each tick pixel, a vertical line when the axis is horizontal, a horizontal line
 * otherwise. The pen and the painter state are restored afterwards.
 */
#include "comm/chart/CChartGrid.h"

#include "comm/chart/CChartCtrl.h"
#include "platform/DeviceContext.h"

#include <QPainter>

void CChartGrid::DrawGrid(CDC& dc) const {
    if (!m_visible || !m_chart || !dc.GetPainter())
        return;
    const CRect plotting = m_chart->GetPlottingRect();
    QPainter& painter = *dc.GetPainter();
    painter.save();
    painter.setClipRect(plotting.ToQRect(), Qt::IntersectClip);
    const LOGPEN oldPen = dc.SelectPen(LOGPEN{PenStyle::Solid, {0, 0}, m_colour});
    for (int tick : m_ticks) {
        if (m_horizontal) {
            // Dashes run upward from the bottom edge. With the bottom at 300: 300→297, 294→291,
            // and so on, while the start is still below the top.
            for (int y = plotting.bottom; y > plotting.top; y -= kDashPeriod) {
                dc.MoveTo(CPoint(tick, y));
                dc.LineTo(CPoint(tick, y - kDashLength));
            }
        } else {
            for (int x = plotting.left; x < plotting.right; x += kDashPeriod) {
                dc.MoveTo(CPoint(x, tick));
                dc.LineTo(CPoint(x + kDashLength, tick));
            }
        }
    }
    dc.SelectPen(oldPen);
    painter.restore();
}
