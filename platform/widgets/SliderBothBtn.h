#pragma once
#include <QWidget>

// One thumb of a SliderBoth: a silver shape with one corner cut off inside a sunken edge. Dragging it reports
// the pointer's offset from where the button went down, and releasing it reports the end of the drag; the
// slider moves the thumb.
class SliderBothBtn : public QWidget {
    Q_OBJECT

public:
    static constexpr int kLow = 1;
    static constexpr int kHigh = 0;
    // The sunken edge around the client area.
    static constexpr int kEdge = 2;

    explicit SliderBothBtn(int which) : m_which(which) {}

    int Which() const { return m_which; }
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
    int m_which;
    bool m_dragging = false;
    // Where the button went down, in client x.
    int m_dragOrigin = 0;
};
