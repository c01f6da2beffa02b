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
    // The height Layout gives the box, without laying it out.
    int LaidOutHeight(const CTextBox& box, CDC& dc) const;

private:
    static void DrawOperand(const CTextBox& box, CDC& dc, CRect textRect);
    // The box's text broken into its width.
    static CRect WrappedExtent(const CTextBox& box, CDC& dc);
    // From the height of its wrapped text, which counts for comment and unit title boxes alone.
    static int HeightOf(const CTextBox& box, int textHeight);
};
