#include "platform/DrawEdge.h"

#include "platform/Draw3dRect.h"

#include <QPainter>

namespace {

// The top-left and bottom-right colours of one ring.
struct RingColours {
    QPalette::ColorRole topLeft;
    QPalette::ColorRole bottomRight;
};

// Light, highlight, shadow and dark shadow of the Windows 3-D colours are Midlight, Light, Dark and Shadow.
constexpr RingColours kRaisedOuter{QPalette::Midlight, QPalette::Shadow};
constexpr RingColours kSunkenOuter{QPalette::Dark, QPalette::Light};
constexpr RingColours kRaisedInner{QPalette::Light, QPalette::Dark};
constexpr RingColours kSunkenInner{QPalette::Shadow, QPalette::Midlight};

void DrawRing(QPainter& painter, const QRect& rect, const RingColours& colours, const QPalette& palette) {
    Draw3dRect(painter, rect, palette.color(colours.topLeft), palette.color(colours.bottomRight));
}

} // namespace

void DrawEdge(QPainter& painter, const QRect& rect, unsigned edge, const QPalette& palette) {
    if (edge & EdgeType::RaisedOuter)
        DrawRing(painter, rect, kRaisedOuter, palette);
    else if (edge & EdgeType::SunkenOuter)
        DrawRing(painter, rect, kSunkenOuter, palette);
    const QRect inner = rect.adjusted(1, 1, -1, -1);
    if (edge & EdgeType::RaisedInner)
        DrawRing(painter, inner, kRaisedInner, palette);
    else if (edge & EdgeType::SunkenInner)
        DrawRing(painter, inner, kSunkenInner, palette);
}
