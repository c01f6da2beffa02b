#pragma once
#include "ladder/CVisualModel.h"

class CTextBox;
struct CRect;

// Measures, lays out and draws text boxes. Operands show their address, symbol or both as the project's
// display mode says, followed by a monitored value ("=..."), each part in its own colour. A click on a box
// opens its in-place editor over it.
class CTextBoxModel : public CVisualModel {
public:
    // Starts editing the box in place; a box without a parent is not edited.
    void OnLButtonDown(CVisualEntity* entity, QWidget* view, unsigned flags, int x, int y) const override;
    void Draw(CVisualEntity* entity, CDC* dc) const override;
    void Layout(CVisualEntity* entity, CDC* dc) const override;
    void Measure(CVisualEntity* entity, CDC* dc) const override;

private:
    static void DrawOperand(const CTextBox& box, CDC& dc, CRect textRect);
};
