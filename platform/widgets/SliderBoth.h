#pragma once
#include "platform/Geometry.h"
#include "platform/widgets/SliderBothBtn.h"

#include <QWidget>

class QPainter;

// A slider that selects a sub-range [low, high] of 0..100 with two thumbs, lying horizontally (values grow to
// the right) or vertically (values grow upward). The thumbs are placed by the first paint; dragging one moves
// its end of the selection in whole units and never past the other, and when a drag ends with a new selection
// the slider emits Command with its command id.
class SliderBoth : public QWidget {
    Q_OBJECT

public:
    // The slider's thickness across its track: the height of a horizontal one, the width of a vertical one.
    static constexpr int kHeight = 27;
    static constexpr int kMinimum = 0;
    static constexpr int kMaximum = 100;
    // Value units per tick mark interval.
    static constexpr int kTickUnit = 10;
    // The thumbs' top edge lies at this offset less the thumb's thickness and 1.
    static constexpr int kThumbOffset = 19;
    static constexpr int kCommandId = 0;

    SliderBoth();

    // Makes the slider a visible child over the rectangle, 27 pixels thick, with its two thumbs.
    bool Create(QWidget* parent, const CRect& rect, Qt::Orientation orientation = Qt::Horizontal);
    bool IsHorizontal() const { return m_horizontal; }
    // Moves to the rectangle's left, top and right (horizontal) or left, top and bottom (vertical); the
    // thickness stays.
    void MoveTo(const CRect& rect);
    // Clamps the values to the range and places the chosen thumbs; a moved thumb never passes the other.
    // Nothing happens before the first paint.
    void SetThumbs(int low, int high, bool moveLow, bool moveHigh);
    // SetThumbs (value, 100) for both thumbs.
    void SetLowThumb(int value);
    int GetLow() const { return m_low; }
    int GetHigh() const { return m_high; }
    const SliderBothBtn& LowThumb() const { return m_lowThumb; }
    const SliderBothBtn& HighThumb() const { return m_highThumb; }

signals:
    // Posted when a drag ends with a selection other than the one reported last.
    void Command(int id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateThumb(SliderBothBtn& thumb);
    // Pixels per unit along the track; not positive while the slider is 28 pixels long or less.
    double Scale() const;
    // Where a value lies on a horizontal track.
    int TrackX(int value) const;
    // The lowest point of a vertical track, and where a value lies on it.
    int BottomEnd() const;
    int TrackY(int value) const;
    void PaintHorizontal(QPainter& painter);
    void PaintVertical(QPainter& painter);
    void OnThumbMoved(int offset, int which);
    void OnThumbReleased(int which);
    void PlaceThumbsFirst();

    int m_low = 0;
    int m_high = 100;
    int m_lastLow = 0;
    int m_lastHigh = 100;
    bool m_horizontal = true;
    bool m_initialised = false;
    SliderBothBtn m_lowThumb;
    SliderBothBtn m_highThumb;
};
