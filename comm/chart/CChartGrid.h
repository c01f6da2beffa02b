#pragma once
#include "platform/ColorRef.h"

#include <vector>

class CChartCtrl;
class CDC;

// The dashed lines of an axis across the plotting area, one at each tick pixel collected while the axis draws:
// vertical lines for a horizontal axis, horizontal lines for a vertical one.
class CChartGrid {
public:
    static constexpr COLORREF kDefaultColour = 0x808080;
    static constexpr int kDashLength = 3;
    static constexpr int kDashPeriod = 6;

    void SetChart(CChartCtrl* chart) { m_chart = chart; }
    void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    COLORREF GetColour() const { return m_colour; }
    void SetColour(COLORREF colour) { m_colour = colour; }

    void ClearTicks() { m_ticks.clear(); }
    void AddTick(int pixel) { m_ticks.push_back(pixel); }
    const std::vector<int>& Ticks() const { return m_ticks; }

    void DrawGrid(CDC& dc) const;

private:
    COLORREF m_colour = kDefaultColour;
    CChartCtrl* m_chart = nullptr;
    bool m_visible = true;
    std::vector<int> m_ticks;
    bool m_horizontal = true;
};
