/*
 * Paints one thumb and turns a left-button drag on it into signals. Painting draws two one-pixel
 * frames as the kEdge border, then, in the clipped and shifted client area, the silver polygon
 * from Shape, its bevel and the grip lines. A press records where the pointer went down, each
 * later move emits Moved with the offset from there, and the release emits Released before
 * clearing the drag.
 */
#include "platform/widgets/SliderBothBtn.h"

#include "platform/ColorRef.h"
#include "platform/Draw3dRect.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <array>

namespace {

constexpr COLORREF kSilver = RGB(0xC0, 0xC0, 0xC0);
constexpr COLORREF kLitInner = RGB(0xDF, 0xDF, 0xDF);
constexpr COLORREF kShadedInner = RGB(0x80, 0x80, 0x80);
constexpr COLORREF kGrip = RGB(0x80, 0x80, 0x80);

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// Each edge gets two pixels: on the lit side (facing up, or left) white outside and light grey inside, on
// the shaded side black outside and grey inside. The corners run clockwise on the screen.
void DrawBevel(QPainter& painter, const QPolygon& corners) {
    struct Edge {
        QPoint from;
        QPoint to;
        QPoint inward;
        bool lit;
    };
    QList<Edge> edges;
    for (qsizetype i = 0; i < corners.size(); ++i) {
        const QPoint from = corners[i];
        const QPoint to = corners[(i + 1) % corners.size()];
        // With clockwise corners and y growing down, the outside lies left of the travel: a top
        // edge running right gives outward (0, -1), up and lit; a right edge running down gives
        // (1, 0), shaded.
        const QPoint outward(Sign(to.y() - from.y()), -Sign(to.x() - from.x()));
        const bool diagonal = outward.x() != 0 && outward.y() != 0;
        // A cut corner's diagonal has its inner line shifted only sideways, against its outward x,
        // not diagonally.
        const QPoint inward = diagonal ? QPoint(-outward.x(), 0) : -outward;
        edges.append(Edge{from, to, inward, outward.y() < 0 || (outward.y() == 0 && outward.x() < 0)});
    }
    for (const Edge& edge : edges) {
        painter.setPen(ColorRef::ToQColor(edge.lit ? kLitInner : kShadedInner));
        painter.drawLine(edge.from + edge.inward, edge.to + edge.inward);
    }
    // Outer lines go last, so at the corners they cover the inner ones.
    for (const Edge& edge : edges) {
        painter.setPen(edge.lit ? Qt::white : Qt::black);
        painter.drawLine(edge.from, edge.to);
    }
}

} // namespace

void SliderBothBtn::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colours = palette();
    Draw3dRect(painter, rect(), colours.color(QPalette::Dark), colours.color(QPalette::Light));
    Draw3dRect(painter, rect().adjusted(1, 1, -1, -1), colours.color(QPalette::Shadow),
               colours.color(QPalette::Midlight));

    // Shape and grip coordinates start at the client area's top left, and the clip keeps them off
    // the frame.
    const QRect client = rect().adjusted(kEdge, kEdge, -kEdge, -kEdge);
    painter.setClipRect(client);
    painter.translate(client.topLeft());
    const int w = client.width();
    const int h = client.height();
    painter.fillRect(QRect(0, 0, w, h), colours.color(QPalette::Button));
    const QPolygon shape = Shape(w, h);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColorRef::ToQColor(kSilver));
    painter.drawPolygon(shape);
    DrawBevel(painter, shape);

    // Grip lines across the thumb; the line's end point is not drawn.
    painter.setPen(ColorRef::ToQColor(kGrip));
    for (int at : std::array{2, 4, 6}) {
        if (m_horizontal)
            painter.drawLine(at, w - 1, at, h - 4);
        else
            painter.drawLine(h - 1, at, w - 4, at);
    }
}

QPolygon SliderBothBtn::Shape(int w, int h) const {
    // Cut off: horizontal low top left, horizontal high top right, vertical low bottom left, vertical high top
    // left.
    QList<QPoint> corners;
    // Example: a 10 x 18 horizontal thumb has a 6 x 14 client area, so the low one gets (0,13),
    // (0,5), (5,0), (5,13), a corner cut of w - 1 pixels each way.
    if (m_horizontal && m_which == kLow)
        corners = {QPoint(0, h - 1), QPoint(0, w - 1), QPoint(w - 1, 0), QPoint(w - 1, h - 1)};
    else if (m_horizontal)
        corners = {QPoint(0, h - 1), QPoint(0, 0), QPoint(w - 1, w - 1), QPoint(w - 1, h - 1)};
    else if (m_which == kLow)
        corners = {QPoint(0, 0), QPoint(w - 1, 0), QPoint(w - 1, h - 1), QPoint(h - 1, h - 1)};
    else
        corners = {QPoint(0, h - 1), QPoint(h - 1, 0), QPoint(w - 1, 0), QPoint(w - 1, h - 1)};
    return QPolygon(corners);
}

int SliderBothBtn::AlongSlider(const QMouseEvent& event) const {
    const QPoint point = event.position().toPoint();
    // Event positions are in the thumb's own coordinates, so once the slider moves the thumb,
    // later offsets count from its new place.
    return (m_horizontal ? point.x() : point.y()) - kEdge;
}

void SliderBothBtn::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_dragOrigin = AlongSlider(*event);
    m_dragging = true;
}

void SliderBothBtn::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging)
        emit Moved(AlongSlider(*event) - m_dragOrigin, m_which);
}

void SliderBothBtn::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    emit Released(m_which);
    m_dragging = false;
    repaint();
}
