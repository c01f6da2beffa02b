#pragma once
#include "platform/Geometry.h"

#include <QString>

class CDC;

// Draws one line of text with its top-left corner at the point, in the device context's font and colours.
void ChartTextOut(CDC& dc, const CPoint& topLeft, const QString& text);
