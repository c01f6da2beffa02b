/*
 * Ties an axis to a QScrollBar. ScrollCodeOf turns Qt slider actions into Windows scroll codes.
 * OnScrollCode works out the new position against its own m_low, m_high and m_position and moves
 * the axis by the difference in steps. OnAction then puts that position back on the bar and
 * redraws the chart. The bar's own range differs from m_low to m_high because its maximum is the
 * last position the thumb can start at.
 */
#include "comm/chart/CChartScrollBar.h"

#include "comm/chart/CChartAxis.h"
#include "comm/chart/CChartCtrl.h"

#include <QStyle>
#include <algorithm>

namespace {

Qt::Orientation OrientationOf(const CChartAxis& axis) {
    return axis.IsHorizontal() ? Qt::Horizontal : Qt::Vertical;
}

// Actions not listed here become EndScroll, which OnScrollCode ignores.
int ScrollCodeOf(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        return ScrollCode::LineUp;
    case QAbstractSlider::SliderSingleStepAdd:
        return ScrollCode::LineDown;
    case QAbstractSlider::SliderPageStepSub:
        return ScrollCode::PageUp;
    case QAbstractSlider::SliderPageStepAdd:
        return ScrollCode::PageDown;
    case QAbstractSlider::SliderToMinimum:
        return ScrollCode::Top;
    case QAbstractSlider::SliderToMaximum:
        return ScrollCode::Bottom;
    case QAbstractSlider::SliderMove:
        return ScrollCode::ThumbTrack;
    default:
        return ScrollCode::EndScroll;
    }
}

} // namespace

CChartScrollBar::CChartScrollBar(CChartAxis& axis, QWidget* chart, const CRect& plotting)
    : QScrollBar(OrientationOf(axis), chart), m_axis(axis) {
    setObjectName(QStringLiteral("scrollbar%1").arg(kId));
    // The bar is placed and given its range before the signal is connected, so setting it up
    // scrolls nothing.
    hide();
    Place(plotting);
    SetScrollInfo(1, 1, 1);
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { OnAction(action); });
}

void CChartScrollBar::SetScrollEnabled(bool enabled) {
    m_enabled = enabled;
    setVisible(enabled && !m_hideWhenAway);
}

void CChartScrollBar::SetHideWhenAway(bool hide) {
    m_hideWhenAway = hide;
    setVisible(m_enabled && !hide);
}

void CChartScrollBar::Place(const CRect& plotting) {
    // The thickness is the current style's scroll bar width, in pixels.
    const int thickness = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    CRect bar;
    // Left and right bars run vertically along the inner edge on that side. Bottom bars and every
    // other side run horizontally. The bar sits 1 pixel in from the left and top edges.
    switch (m_axis.GetSide()) {
    case CChartAxis::Left:
        bar = CRect(plotting.left + 1, plotting.top + 1, plotting.left + 1 + thickness, plotting.bottom);
        break;
    case CChartAxis::Bottom:
        bar = CRect(plotting.left + 1, plotting.bottom - thickness, plotting.right, plotting.bottom);
        break;
    case CChartAxis::Right:
        bar = CRect(plotting.right - thickness, plotting.top + 1, plotting.right, plotting.bottom);
        break;
    default:
        bar = CRect(plotting.left + 1, plotting.top + 1, plotting.right, plotting.top + 1 + thickness);
        break;
    }
    // Width and height are kept at 0 or above when the plotting rectangle is thinner than the bar.
    setGeometry(bar.left, bar.top, std::max(0, bar.Width()), std::max(0, bar.Height()));
}

void CChartScrollBar::Sync() {
    int steps = 1;
    int position = 1;
    m_axis.ScrollSteps(steps, position);
    // For example, mirrored with 50 steps and an axis position of 10, the bar is set to 50 - 10 -
    // 9 = 31.
    SetScrollInfo(0, steps - 1, m_axis.IsScrollMirrored() ? steps - position - 9 : position);
}

void CChartScrollBar::SetScrollInfo(int low, int high, int position) {
    m_low = low;
    m_high = high;
    m_position = position;
    // A page of 10 steps: the thumb reaches up to high - 9.
    const QSignalBlocker quiet(this);
    // For example, low 0 and high 49 give the bar a range of 0 to 40 with a page of 10. The low
    // end is kept at least at low when high is small.
    setRange(low, std::max(low, high - kPage + 1));
    setPageStep(kPage);
    setSliderPosition(position);
}

void CChartScrollBar::OnAction(int action) {
    // The thumb position the style moved to is used only by the thumb codes.
    OnScrollCode(ScrollCodeOf(action), sliderPosition());
    // The bar shows the position just worked out, not the one the style moved it to.
    setSliderPosition(m_position);
    // Redraws only when the axis has a chart.
    if (auto* chart = m_axis.GetChart())
        chart->Redraw();
}

void CChartScrollBar::OnScrollCode(int code, int thumbPosition) {
    // The previous position is kept so the axis can be moved by the difference.
    const int previous = m_position;
    int position = previous;
    switch (code) {
    case ScrollCode::LineUp:
        if (previous > m_low)
            position = previous - 1;
        break;
    case ScrollCode::LineDown:
        // With high 49, a line step down moves only while the position is below 40.
        if (previous < m_high - 9)
            position = previous + 1;
        break;
    case ScrollCode::PageUp:
        if (previous > m_low)
            position = std::max(m_low, previous - kPage);
        break;
    case ScrollCode::PageDown:
        if (previous < m_high - 9)
            position = std::min(m_high, previous + kPage);
        break;
    case ScrollCode::Top:
        position = 0;
        break;
    case ScrollCode::Bottom:
        position = m_high;
        break;
    case ScrollCode::ThumbPosition:
    case ScrollCode::ThumbTrack:
        position = thumbPosition;
        break;
    default:
        // EndScroll and unknown codes leave both the position and the axis untouched.
        return;
    }
    m_position = position;
    m_axis.ScrollBySteps(previous, position, m_axis.IsScrollMirrored());
}
