#pragma once

class QPainter;

// The selection highlight of ladder elements: pure blue blended over the area at alpha 80 of 255.
// Right and bottom are exclusive; an empty area draws nothing.
void DrawHighlightRect(QPainter& painter, int left, int top, int right, int bottom);
