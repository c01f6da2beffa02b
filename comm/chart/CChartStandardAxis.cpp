/*
 * Computes linear ticks. ComputeTickStep picks the step from the value range and the axis length
 * in pixels. ComputeFirstTick then uses that step to find the smallest multiple of the step at or
 * above the minimum, so it must run second. Ticks follow through NextTickValue up to the maximum,
 * and labels are printf-formatted with the decimals the step needs.
 */
#include "comm/chart/CChartStandardAxis.h"

#include "platform/Crt32.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>

double CChartStandardAxis::FirstTickValue() const {
    // With centred labels the ticks start one step early, so a label can sit in the middle of
    // every interval.
    return m_centred ? m_firstTick - m_tickStep : m_firstTick;
}

bool CChartStandardAxis::NextTickValue(double value, double& next) const {
    // A zero step would never advance, so it reports no next tick.
    if (m_tickStep == 0.0)
        return false;
    next = value + m_tickStep;
    return next <= m_maximum;
}

int CChartStandardAxis::TickPixel(double value) const {
    return LinearValueToPixel(value);
}

int CChartStandardAxis::CentredValueToPixel(double value) const {
    if (m_tickStep == 0.0)
        return LinearValueToPixel(value);
    // The epsilon moves a value just under a multiple of the step, through rounding, into the
    // right interval. For example, with step 10, the value 25 is placed at the pixel of 25 and the
    // value 30 at the pixel of 35.
    const double epsilon = value >= 0 ? 1e-10 : -1e-10;
    return LinearValueToPixel(m_tickStep * std::trunc((value + epsilon) / m_tickStep) + m_tickStep * 0.5);
}

QString CChartStandardAxis::TickLabelText(double value) const {
    // For example, 2 decimals give the format "%.2f".
    const QByteArray format = "%." + QByteArray::number(m_decimals) + "f";
    return Crt32::Format(format.constData(), m_horizontal ? value / 10 : value);
}

void CChartStandardAxis::SetTickStep(double step, int decimals) {
    m_tickStep = step;
    m_decimals = decimals;
}

void CChartStandardAxis::ComputeTickStep() {
    if (!m_autoTicks)
        return;
    m_tickStep = 0.0;
    if (IsEmptyRange())
        return;
    const int pixelsPerTick = m_horizontal ? kPixelsPerTickAcross : kPixelsPerTickUpward;
    // A short axis still has one tick interval.
    const int count = std::max(1, std::abs((m_endPixel - m_startPixel) / pixelsPerTick));
    const double target = (m_maximum - m_minimum) / count;
    // A reversed or overflowing range has no step: only its first tick is drawn.
    if (!(target > 0.0) || !std::isfinite(target))
        return;
    // For example, a range of 0 to 1.3 over 200 pixels upward gives a target of 0.13, exponent -1
    // and unit 0.1. Since 0.1 < 0.13 <= 0.2, the step is 0.2 with 1 decimal.
    const int exponent = static_cast<int>(std::floor(std::log10(target)));
    const double unit = std::pow(10.0, exponent);
    const int decimals = exponent < 0 ? -exponent : 0;
    m_decimals = decimals;
    if (unit >= target)
        m_tickStep = unit;
    else if (2 * unit >= target)
        m_tickStep = 2 * unit;
    else if (5 * unit >= target)
        m_tickStep = 5 * unit;
    else {
        m_tickStep = 10 * unit;
        // Ten units need one decimal fewer. For example, a target of 0.07 gives unit 0.01, so the
        // step becomes 0.1 with 1 decimal.
        m_decimals = std::max(0, decimals - 1);
    }
    if (!std::isfinite(m_tickStep))
        m_tickStep = 0.0;
}

void CChartStandardAxis::ComputeFirstTick() {
    // With no step, or with a minimum of zero, the first tick is the minimum itself.
    if (m_tickStep == 0.0 || m_minimum == 0.0) {
        m_firstTick = m_minimum;
        return;
    }
    // Each loop also ends when a step no longer changes the value, as far out as a deep zoom goes.
    double first = m_tickStep * std::trunc(m_minimum / m_tickStep);
    if (m_minimum > 0) {
        while (first < m_minimum && first + m_tickStep > first)
            first += m_tickStep;
    } else {
        while (first > m_minimum && first - m_tickStep < first)
            first -= m_tickStep;
        if (first != m_minimum)
            first += m_tickStep;
    }
    m_firstTick = first;
}
