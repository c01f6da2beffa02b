#pragma once
#include "comm/chart/CChartXYSerie.h"

#include <QPen>

class QPainter;

// A series drawn as a line: straight segments between the visible points, skipping a point on the pixel of the
// one before, or a smooth Bezier curve through every point; with an optional shadow copy drawn first. Hit tests
// find the segment under a point.
class CChartLineSerie : public CChartXYSerie {
public:
    // A point within this many pixels of a segment (in x and in y) lies on it.
    static constexpr int kSegmentDistance = 3;
    // A point on a segment within this many pixels of an end is at that end.
    static constexpr int kEndDistance = 5;

    explicit CChartLineSerie(CChartCtrl* chart);

    bool HitTest(const CPoint& point, int& index) const override;
    void DrawLegendSample(CDC& dc, const CRect& rect) const override;
    void DrawNewSegments(CDC& dc) override;
    void DrawAll(CDC& dc) override;

    int GetPenWidth() const { return m_penWidth; }
    void SetPenWidth(int width) { m_penWidth = width; }
    // A Windows pen style: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none.
    int GetPenStyle() const { return m_penStyle; }
    void SetPenStyle(int style) { m_penStyle = style; }
    bool IsSmooth() const { return m_smooth; }
    void SetSmooth(bool smooth) { m_smooth = smooth; }

private:
    // The visible index range widened by the point before and the point after it, where they exist.
    bool WidenedIndexRange(unsigned& first, unsigned& last) const;
    // A solid pen of the width for style 0, else a geometric pen of the style.
    QPen LinePen(COLORREF colour) const;
    void DrawStraight(QPainter& painter, unsigned first, unsigned last);
    void DrawSmooth(QPainter& painter) const;

    int m_penWidth = 1;
    int m_penStyle = 0;
    bool m_smooth = false;
};
