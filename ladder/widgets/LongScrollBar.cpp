/*
 * Keeps a 64-bit scroll position and maximum and mirrors them on a QScrollBar, scaled whenever the
 * maximum exceeds kBarReach. Moves made in code go through MoveTo, which ignores the bar's echo.
 * Drags arrive through OnValueChanged, and steps and pages through OnAction, which moves by pixels
 * on the unscaled position. All three paths report to `moved`.
 */
#include "ladder/widgets/LongScrollBar.h"

#include <QScrollBar>
#include <algorithm>

// The bar's current value and maximum are taken as the starting state, unscaled.
LongScrollBar::LongScrollBar(QScrollBar& bar, std::function<void()> moved) : m_bar(bar), m_moved(std::move(moved)) {
    m_position = bar.value();
    m_maximum = bar.maximum();
    m_valueChanged = QObject::connect(&bar, &QScrollBar::valueChanged, [this](int value) { OnValueChanged(value); });
    m_actionTriggered = QObject::connect(&bar, &QScrollBar::actionTriggered, [this](int action) { OnAction(action); });
}

// The connections have no context object and capture `this`, so they are cut here; otherwise they
// would outlive this object for as long as the bar lives.
LongScrollBar::~LongScrollBar() {
    QObject::disconnect(m_valueChanged);
    QObject::disconnect(m_actionTriggered);
}

// Exact in integers both ways, so that a value read back from a position gives that value again.
int LongScrollBar::ToBar(qint64 position) const {
    if (m_maximum <= kBarReach)
        return int(position);
    // The result is floored. The product can exceed 64 bits for a large maximum, so it is formed
    // in 128 bits.
    return int(static_cast<__int128>(position) * kBarReach / m_maximum);
}

qint64 LongScrollBar::FromBar(int value) const {
    if (m_maximum <= kBarReach)
        return value;
    // Rounds up, so reading a bar value and mapping it back gives the same value. Example with
    // maximum 2^31: value 1 reads as ceil(2^31/2^30) = 2, and ToBar(2) = floor(2·2^30/2^31) = 1
    // again.
    return qint64((static_cast<__int128>(value) * m_maximum + kBarReach - 1) / kBarReach);
}

// A negative maximum becomes 0. The position is clamped again and the bar re-ranged, so shrinking
// the range can move the position and call `moved`.
void LongScrollBar::SetMaximum(qint64 maximum) {
    m_maximum = std::max<qint64>(maximum, 0);
    MoveTo(m_position);
}

void LongScrollBar::SetPosition(qint64 position) {
    MoveTo(position);
}

void LongScrollBar::MoveTo(qint64 position) {
    const qint64 before = m_position;
    m_position = std::clamp<qint64>(position, 0, m_maximum);
    // setRange and setValue emit valueChanged at once. The flag makes OnValueChanged ignore those
    // signals, so the exact position is not replaced by the rounded bar value.
    m_moving = true;
    m_bar.setRange(0, ToBar(m_maximum));
    m_bar.setValue(ToBar(m_position));
    m_moving = false;
    if (m_position != before && m_moved)
        m_moved();
}

void LongScrollBar::OnValueChanged(int value) {
    // A value that is the bar's image of the current position is an echo and changes nothing, as
    // when the bar takes the value OnAction placed the slider at.
    if (m_moving || value == ToBar(m_position))
        return;
    m_position = FromBar(value);
    if (m_moved)
        m_moved();
}

// The bar has moved its slider by the action already; the position moves by pixels instead, and the slider
// follows it when the bar takes its value.
void LongScrollBar::OnAction(int action) {
    // Example: with maximum 5000 and page step 400, a page-add at 4800 gives 5200, which is
    // clamped to 5000.
    qint64 position = m_position;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        position += m_bar.singleStep();
        break;
    case QAbstractSlider::SliderSingleStepSub:
        position -= m_bar.singleStep();
        break;
    case QAbstractSlider::SliderPageStepAdd:
        position += m_bar.pageStep();
        break;
    case QAbstractSlider::SliderPageStepSub:
        position -= m_bar.pageStep();
        break;
    case QAbstractSlider::SliderToMinimum:
        position = 0;
        break;
    case QAbstractSlider::SliderToMaximum:
        position = m_maximum;
        break;
    default:
        return;
    }
    const qint64 before = m_position;
    m_position = std::clamp<qint64>(position, 0, m_maximum);
    m_bar.setSliderPosition(ToBar(m_position));
    if (m_position != before && m_moved)
        m_moved();
}
