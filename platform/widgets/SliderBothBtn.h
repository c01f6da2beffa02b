#pragma once
#include <QPolygon>
#include <QWidget>

// One thumb of a SliderBoth: a silver shape with one corner cut off inside a sunken edge. Dragging it reports
// the pointer's offset along the slider (x, or y on a vertical slider) from where the button went down, and
// releasing it reports the end of the drag; the slider moves the thumb.
class SliderBothBtn : public QWidget {
    Q_OBJECT

public:
    static constexpr int kLow = 1;
    static constexpr int kHigh = 0;
    // The sunken edge around the client area.
    static constexpr int kEdge = 2;

    explicit SliderBothBtn(int which) : m_which(which) {}

    int Which() const { return m_which; }
    // Set by the slider when it creates the thumb.
    void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }
    bool IsDragging() const { return m_dragging; }

signals:
    void Moved(int offset, int which);
    void Released(int which);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The pointer's client coordinate along the slider.
    int AlongSlider(const QMouseEvent& event) const;
    // The shape's corners, clockwise, in a client area of w x h.
    QPolygon Shape(int w, int h) const;

    int m_which;
    bool m_dragging = false;
    bool m_horizontal = true;
    // Where the button went down, in client x (y on a vertical slider).
    int m_dragOrigin = 0;
};
