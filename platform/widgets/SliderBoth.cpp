#include "platform/widgets/SliderBoth.h"

#include "platform/ColorRef.h"
#include "platform/Draw3dRect.h"
#include "platform/GuiThread.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kThumbThickness = 10;
constexpr int kThumbLength = 18;
// The track runs 14 pixels in from either side.
constexpr int kTrackInset = 14;
constexpr COLORREF kTrackColour = RGB(0xC8, 0xC8, 0xC8);
constexpr COLORREF kSelectionColour = RGB(0xA2, 0xD2, 0xFF);
constexpr COLORREF kFrameShadeColour = RGB(0, 0, 0xFF);

// A one-pixel line on row y from x0 towards x1, x1 itself not drawn.
void HorizontalLine(QPainter& painter, int x0, int x1, int y, const QColor& colour) {
    if (x1 > x0)
        painter.fillRect(QRect(x0, y, x1 - x0, 1), colour);
    else if (x1 < x0)
        painter.fillRect(QRect(x1 + 1, y, x0 - x1, 1), colour);
}

} // namespace

SliderBoth::SliderBoth() : m_lowThumb(SliderBothBtn::kLow), m_highThumb(SliderBothBtn::kHigh) {
    // Painting covers the whole client area, so the background is never erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool SliderBoth::Create(QWidget* parent, const CRect& rect, Qt::Orientation orientation) {
    m_horizontal = orientation == Qt::Horizontal;
    setParent(parent);
    if (m_horizontal)
        setGeometry(rect.left, rect.top, rect.Width(), kHeight);
    else
        setGeometry(rect.left, rect.top, kHeight, rect.Height());
    CreateThumb(m_lowThumb);
    CreateThumb(m_highThumb);
    show();
    return true;
}

void SliderBoth::CreateThumb(SliderBothBtn& thumb) {
    thumb.setParent(this);
    thumb.SetHorizontal(m_horizontal);
    if (m_horizontal)
        thumb.resize(kThumbThickness, kThumbLength);
    else
        thumb.resize(kThumbLength, kThumbThickness);
    // Queued, so a drag's messages are handled in order after the thumb's own event.
    connect(&thumb, &SliderBothBtn::Moved, this, &SliderBoth::OnThumbMoved, Qt::QueuedConnection);
    connect(&thumb, &SliderBothBtn::Released, this, &SliderBoth::OnThumbReleased, Qt::QueuedConnection);
    thumb.show();
}

void SliderBoth::MoveTo(const CRect& rect) {
    if (m_horizontal)
        setGeometry(rect.left, rect.top, rect.Width(), height());
    else
        setGeometry(rect.left, rect.top, width(), rect.Height());
    if (m_initialised)
        SetThumbs(m_low, m_high, true, true);
}

double SliderBoth::Scale() const {
    const int length = m_horizontal ? width() : height();
    return static_cast<double>(length - 2 * kTrackInset) / (kMaximum - kMinimum);
}

int SliderBoth::TrackX(int value) const {
    return static_cast<int>(Scale() * (value - kMinimum)) + kTrackInset;
}

int SliderBoth::BottomEnd() const {
    return height() - kTrackInset;
}

int SliderBoth::TrackY(int value) const {
    // Placing takes the track's length as it comes, so a short slider still spreads its thumbs.
    return BottomEnd() - static_cast<int>(std::abs(Scale()) * (value - kMinimum));
}

void SliderBoth::SetThumbs(int low, int high, bool moveLow, bool moveHigh) {
    if (!m_initialised)
        return;
    low = std::max(low, kMinimum);
    high = std::min(high, kMaximum);
    if (moveLow && high < low)
        low = high;
    if (moveHigh && high < low)
        high = low;
    if (moveLow)
        m_low = low;
    if (moveHigh)
        m_high = high;
    if (m_horizontal) {
        const int thickness = m_lowThumb.width();
        const int length = m_lowThumb.height();
        const int top = kThumbOffset - thickness - 1;
        // The low thumb ends one pixel after its value, the high thumb starts on its value: they overlap by one.
        if (moveLow)
            m_lowThumb.setGeometry(TrackX(m_low) + 1 - thickness, top, thickness, length);
        if (moveHigh)
            m_highThumb.setGeometry(TrackX(m_high), top, thickness, length);
    } else {
        const int thickness = m_lowThumb.height();
        const int length = m_lowThumb.width();
        const int left = kThumbOffset - thickness - 1;
        // The low thumb hangs below its value, the high thumb stands above its own.
        if (moveLow)
            m_lowThumb.setGeometry(left, TrackY(m_low), length, thickness);
        if (moveHigh)
            m_highThumb.setGeometry(left, TrackY(m_high) - thickness, length, thickness);
    }
}

void SliderBoth::SetLowThumb(int value) {
    if (m_initialised)
        SetThumbs(value, kMaximum, true, true);
}

void SliderBoth::OnThumbMoved(int offset, int which) {
    const double scale = Scale();
    // Too narrow for a track: no pixel offset maps to a value.
    if (scale <= 0)
        return;
    // Values grow to the right, and upward.
    const int units = static_cast<int>(offset / scale) * (m_horizontal ? 1 : -1);
    if (which == SliderBothBtn::kLow)
        SetThumbs(m_low + units, m_high, true, false);
    else
        SetThumbs(m_low, m_high + units, false, true);
    // Only the horizontal track shows the selection.
    if (m_horizontal)
        repaint();
}

void SliderBoth::OnThumbReleased(int) {
    if (m_low != m_lastLow || m_high != m_lastHigh) {
        m_lastLow = m_low;
        m_lastHigh = m_high;
        GuiThread::Post(this, [this] { emit Command(kCommandId); });
    }
    if (m_horizontal)
        repaint();
}

void SliderBoth::PlaceThumbsFirst() {
    if (m_initialised)
        return;
    m_initialised = true;
    SetThumbs(kMinimum, kMaximum, true, true);
    repaint();
}

void SliderBoth::paintEvent(QPaintEvent*) {
    if (!m_initialised)
        GuiThread::Post(this, [this] { PlaceThumbsFirst(); });
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    if (m_horizontal)
        PaintHorizontal(painter);
    else
        PaintVertical(painter);
}

void SliderBoth::PaintHorizontal(QPainter& painter) {
    const int w = width();
    const int intervals = (kMaximum - kMinimum) / kTickUnit;
    const double tickStep = static_cast<double>(w - 2 * kTrackInset) / intervals;
    double x = kTrackInset;
    for (int i = 0; i <= intervals; ++i, x += tickStep)
        painter.fillRect(QRect(static_cast<int>(x), 5, 1, 3), Qt::black);

    const int lowX = TrackX(m_low);
    const int highX = TrackX(m_high);
    const QColor track = ColorRef::ToQColor(kTrackColour);
    HorizontalLine(painter, 9, lowX, 16, track);
    HorizontalLine(painter, highX, w - 9, 16, track);
    if (highX > lowX)
        painter.fillRect(QRect(lowX, 16, highX - lowX, 3), ColorRef::ToQColor(kSelectionColour));
}

void SliderBoth::PaintVertical(QPainter& painter) {
    const int h = height();
    const int intervals = (kMaximum - kMinimum) / kTickUnit;
    const double tickStep = static_cast<double>(h - 2 * kTrackInset) / intervals;
    for (int i = 0; i <= intervals; ++i) {
        // Every half of the ticks, a longer one.
        const int right = i % (intervals / 2) == 0 ? 11 : 8;
        painter.fillRect(QRect(5, BottomEnd() - static_cast<int>(i * tickStep), right - 5, 1), Qt::black);
    }
    // The track's frame; it does not show the selection.
    Draw3dRect(painter, QRect(16, 9, 3, h - 18), Qt::black, ColorRef::ToQColor(kFrameShadeColour));
}

void SliderBoth::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_initialised)
        SetThumbs(m_low, m_high, true, true);
}
