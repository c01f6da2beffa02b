/*
 * Measures and draws the title's lines. TitleSize starts from a 4-pixel top margin, adds each
 * line's height plus 2, and takes the widest line plus 2. DrawTitle walks the same lines from 4
 * pixels under the rect's top and centres each one on the rect's middle. Both take a line's font
 * from FontOfLine, so a font set for one line index replaces the shared title font for that line
 * only.
 */
#include "comm/chart/CChartTitle.h"

#include "comm/chart/ChartTextOut.h"
#include "platform/DeviceContext.h"
#include "platform/TextMeasurer.h"

#include <algorithm>
#include <cmath>

// Sizes are in tenths of a point, so lines without a font of their own get a 10-point default.
CChartTitle::CChartTitle() : m_font(QStringLiteral("Microsoft Sans Serif"), 100) {}

void CChartTitle::RemoveAll() {
    m_lines.clear();
    m_lineFonts.clear();
}

void CChartTitle::SetLineFont(int line, const ChartFontInfo& font) {
    m_lineFonts.insert_or_assign(line, font);
}

ChartFontInfo& CChartTitle::FontOfLine(int line) {
    const auto own = m_lineFonts.find(line);
    // Returns a reference so that the font's lazily built QFont is cached inside the stored
    // object.
    return own == m_lineFonts.end() ? m_font : own->second;
}

CSize CChartTitle::TitleSize(CDC& dc) {
    if (!m_visible || m_lines.isEmpty())
        return CSize();
    CSize size(0, 4);
    for (int i = 0; i < m_lines.size(); ++i) {
        const CSize line = dc.GetMeasurer().TextSize(FontOfLine(i).Font(), m_lines[i]);
        size.cx = std::max(size.cx, line.cx);
        size.cy += line.cy + 2;
    }
    size.cx += 2;
    return size;
}

void CChartTitle::DrawTitle(CDC& dc) {
    if (!m_visible || m_lines.isEmpty())
        return;
    const COLORREF oldColour = dc.SetTextColor(m_colour);
    const BkMode oldMode = dc.SetBkMode(BkMode::Transparent);
    const int middle = m_rect.left + static_cast<int>(std::abs(m_rect.right - m_rect.left) * 0.5);
    int y = m_rect.top + 4;
    for (int i = 0; i < m_lines.size(); ++i) {
        ChartFontInfo& font = FontOfLine(i);
        font.Select(dc);
        const CSize extent = dc.GetTextExtent(m_lines[i]);
        ChartTextOut(dc, CPoint(middle - extent.cx / 2, y), m_lines[i]);
        font.Restore(dc);
        y += extent.cy + 2;
    }
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColour);
}
