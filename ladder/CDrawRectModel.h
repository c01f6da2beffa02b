#pragma once
#include "ladder/CVisualModel.h"

// Draws a node symbol's primitives on their display rectangles, correcting line ends by the pen width.
class CDrawRectModel : public CVisualModel {
public:
    void Draw(CVisualEntity* entity, CDC* dc) const override;
    // Scales the arc points with the rectangle.
    void UpdateDisplayRect(CVisualEntity* entity) const override;
};
