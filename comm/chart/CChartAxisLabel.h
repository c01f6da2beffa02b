#pragma once
#include "comm/chart/ChartFontInfo.h"
#include "platform/ColorRef.h"
#include "platform/Geometry.h"

#include <QString>

class CChartCtrl;
class CDC;

// The caption of an axis: one line beside its tick labels, running upward on a vertical axis.
class CChartAxisLabel {
public:
    CChartAxisLabel();

    void SetChart(CChartCtrl* chart) { m_chart = chart; }
    // A vertical caption's font runs upward.
    void SetHorizontal(bool horizontal);
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    const QString& GetText() const { return m_text; }
    void SetText(const QString& text) { m_text = text; }
    void SetColour(COLORREF colour) { m_colour = colour; }
    ChartFontInfo& Font() { return m_font; }
    const CRect& GetRect() const { return m_rect; }

    // The text's extent plus 2 pixels on every side, turned for a vertical caption; none when hidden or empty.
    CSize GetSize(CDC& dc);
    // Takes the rectangle of its size at the point and draws the text there, 2 pixels in from the top
    // (horizontal) or the left (vertical, running upward from that point).
    void DrawAt(CDC& dc, const CPoint& topLeft);

private:
    CChartCtrl* m_chart = nullptr;
    bool m_visible = true;
    CRect m_rect;
    COLORREF m_colour = 0;
    bool m_horizontal = true;
    ChartFontInfo m_font;
    QString m_text;
};
