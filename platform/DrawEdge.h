#pragma once
#include <QPalette>
#include <QRect>

class QPainter;

// Edge types of the Windows 3-D edge: an outer and an inner one-pixel ring, each raised or sunken.
namespace EdgeType {
constexpr unsigned RaisedOuter = 0x1;
constexpr unsigned SunkenOuter = 0x2;
constexpr unsigned RaisedInner = 0x4;
constexpr unsigned SunkenInner = 0x8;
constexpr unsigned Raised = RaisedOuter | RaisedInner;
constexpr unsigned Sunken = SunkenOuter | SunkenInner;
constexpr unsigned Etched = SunkenOuter | RaisedInner;
constexpr unsigned Bump = RaisedOuter | SunkenInner;
} // namespace EdgeType

// A 3-D edge just inside all four sides of the rectangle in the palette's light and shadow colours: the outer
// ring on the rectangle's border, the inner ring one pixel in. A ring with neither bit is left out.
void DrawEdge(QPainter& painter, const QRect& rect, unsigned edge, const QPalette& palette);
