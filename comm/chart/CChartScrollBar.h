#pragma once
#include "platform/Geometry.h"

#include <QScrollBar>

class CChartAxis;

// Scroll codes of the Windows scroll bar messages.
namespace ScrollCode {
constexpr int LineUp = 0;
constexpr int LineDown = 1;
constexpr int PageUp = 2;
constexpr int PageDown = 3;
constexpr int ThumbPosition = 4;
constexpr int ThumbTrack = 5;
constexpr int Top = 6;
constexpr int Bottom = 7;
constexpr int EndScroll = 8;
} // namespace ScrollCode

// The scroll bar of an axis, lying inside the plotting area along the axis's side. It is shown only while
// enabled, and when set to hide itself only while the pointer is over it. Its steps are tenths of the axis's
// range over all points; scrolling moves the axis and redraws the chart.
class CChartScrollBar : public QScrollBar {
public:
    static constexpr int kId = 100;
    static constexpr int kPage = 10;

    // Hidden, along the axis's side of the plotting rectangle, range 1 to 1 at position 1.
    CChartScrollBar(CChartAxis& axis, QWidget* chart, const CRect& plotting);

    bool IsScrollEnabled() const { return m_enabled; }
    void SetScrollEnabled(bool enabled);
    bool HidesWhenAway() const { return m_hideWhenAway; }
    void SetHideWhenAway(bool hide);

    void Place(const CRect& plotting);
    // Range 0 to steps - 1, page 10 and the axis's position, mirrored where the bar's low end means high values.
    void Sync();
    void OnScrollCode(int code, int thumbPosition);

    int Position() const { return m_position; }
    int RangeLow() const { return m_low; }
    int RangeHigh() const { return m_high; }

private:
    void SetScrollInfo(int low, int high, int position);
    void OnAction(int action);

    CChartAxis& m_axis;
    bool m_enabled = false;
    bool m_hideWhenAway = true;
    int m_low = 1;
    int m_high = 1;
    int m_position = 1;
};
