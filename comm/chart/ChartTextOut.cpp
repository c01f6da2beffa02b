/*
 * Draws the text left-aligned in a rectangle exactly its measured size.
 */
#include "comm/chart/ChartTextOut.h"

#include "platform/DeviceContext.h"

void ChartTextOut(CDC& dc, const CPoint& topLeft, const QString& text) {
    CRect rect(topLeft, dc.GetTextExtent(text));
    dc.DrawText(text, rect, TextFormat::Left);
}
