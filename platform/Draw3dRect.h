#pragma once
#include <QColor>
#include <QRect>

class QPainter;

// A one-pixel 3-D frame just inside the rectangle: the top and left edges in one colour, the right and bottom
// edges (which own the corners they touch) in the other.
void Draw3dRect(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight);
