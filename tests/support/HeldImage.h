#pragma once
#include <QImage>
#include <QScreen>
#include <QWidget>

// What the widget holds on the screen now, as it was last painted: its part of its window's backing store. Nothing
// is painted for it, so a widget that missed a change it should have shown shows what it held before.
inline QImage HeldImage(const QWidget& widget) {
    QWidget* window = widget.window();
    const QPoint at = widget.mapTo(window, QPoint(0, 0));
    return window->screen()->grabWindow(window->winId(), at.x(), at.y(), widget.width(), widget.height()).toImage();
}
