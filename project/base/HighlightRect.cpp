/*
 * Fills a rectangle with exclusive edges in translucent blue. The painter is saved and restored so
 * that the forced SourceOver mode does not leak to the caller.
 */
#include "project/base/HighlightRect.h"

#include <QPainter>

void DrawHighlightRect(QPainter& painter, int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top)
        return;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(left, top, right - left, bottom - top, QColor(0, 0, 255, 0x50));
    painter.restore();
}
