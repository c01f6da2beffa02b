/*
 * Sizes and draws an axis caption. On vertical axes the font is turned and the text runs upward.
 * GetSize gives the box that the axis uses to reserve its margin and place the caption, and DrawAt
 * records the rectangle it takes.
 */
#include "comm/chart/CChartAxisLabel.h"

#include "comm/chart/ChartTextOut.h"
#include "platform/DeviceContext.h"
#include "platform/TextMeasurer.h"

#include <QPainter>

CChartAxisLabel::CChartAxisLabel() : m_font(QStringLiteral("Microsoft Sans Serif"), 100) {}

void CChartAxisLabel::SetHorizontal(bool horizontal) {
    m_horizontal = horizontal;
    m_font.SetVertical(!horizontal);
}

CSize CChartAxisLabel::GetSize(CDC& dc) {
    if (!m_visible || m_text.isEmpty())
        return CSize();
    const CSize text = dc.GetMeasurer().TextSize(m_font.Font(), m_text);
    // A vertical caption swaps width and height: text 60 by 14 gives 18 by 64.
    return m_horizontal ? CSize(text.cx + 4, text.cy + 4) : CSize(text.cy + 4, text.cx + 4);
}

void CChartAxisLabel::DrawAt(CDC& dc, const CPoint& topLeft) {
    const CSize size = GetSize(dc);
    // The rectangle is recorded even when nothing is drawn, for example when there is no painter.
    m_rect = CRect(topLeft, size);
    if (size == CSize() || !dc.GetPainter())
        return;
    // Font, colour and background mode are restored in reverse order below.
    m_font.Select(dc);
    const COLORREF oldColour = dc.SetTextColor(m_colour);
    const BkMode oldMode = dc.SetBkMode(BkMode::Transparent);
    if (m_horizontal) {
        ChartTextOut(dc, CPoint(topLeft.x, topLeft.y + 2), m_text);
    } else {
        // Turned a quarter to the left about the point, the line runs upward from it.
        QPainter& painter = *dc.GetPainter();
        painter.save();
        painter.translate(topLeft.x + 2, topLeft.y);
        // A turn of -90 degrees about the translated origin makes the text run upward from it.
        painter.rotate(-90);
        ChartTextOut(dc, CPoint(0, 0), m_text);
        painter.restore();
    }
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColour);
    m_font.Restore(dc);
}
