/*
 * Gives the default behaviour of every model: the mouse, draw, layout and measure hooks do
 * nothing, display rectangles come from scaling layout rectangles, and commands travel down the
 * active-child chain.
 */
#include "ladder/CVisualModel.h"

#include "ladder/CVisualEntity.h"

void CVisualModel::OnLButtonDown(CVisualEntity*, QWidget*, unsigned, int, int) const {}

void CVisualModel::OnLButtonDblClk(CVisualEntity*, QWidget*, unsigned, int, int) const {}

void CVisualModel::OnLButtonUp(CVisualEntity*, QWidget*, unsigned, int, int) const {}

void CVisualModel::OnMouseMove(CVisualEntity*, QWidget*, unsigned, int, int) const {}

void CVisualModel::Draw(CVisualEntity*, CDC*) const {}

void CVisualModel::Layout(CVisualEntity*, CDC*) const {}

void CVisualModel::Measure(CVisualEntity*, CDC*) const {}

namespace {

// Toward zero, taking a product that misses a whole number only by the rounding of the factor (100 times
// 3.37 is 336.99999999999994) as that number.
int Truncated(double value) {
    constexpr double slack = 1e-9;
    return static_cast<int>(value + (value < 0 ? -slack : slack));
}

} // namespace

void CVisualModel::UpdateDisplayRect(CVisualEntity* entity) const {
    if (!entity)
        return;
    const CRect& layout = entity->GetLayoutRect();
    const double sx = entity->GetXScale();
    const double sy = entity->GetYScale();
    // Example: a left edge of 7 at scale 1.5 gives 10.5, truncated to 10; an edge of -7 gives -10.
    entity->SetDisplayRect(CRect(Truncated(layout.left * sx), Truncated(layout.top * sy), Truncated(layout.right * sx),
                                 Truncated(layout.bottom * sy)));
}

bool CVisualModel::HitTest(CVisualEntity* entity, int x, int y) const {
    // A point on the left or top edge hits.
    return entity && entity->GetDisplayRect().PtInRect(CPoint(x, y));
}

bool CVisualModel::OnCommand(CVisualEntity* entity, QWidget* view, int code, const EditCommandParam& param) const {
    if (!entity || !entity->GetActiveChild())
        return false;
    CVisualEntity* child = entity->GetActiveChild();
    const CVisualModel* model = child->GetModel();
    // Each model in the chain does the same unless it overrides, so the code reaches the deepest
    // active child whose model handles it; a child without a model yields false.
    return model && model->OnCommand(child, view, code, param);
}

bool CVisualModel::IsCommandEnabled(CVisualEntity* entity, int code) const {
    if (!entity || !entity->GetActiveChild())
        return false;
    CVisualEntity* child = entity->GetActiveChild();
    const CVisualModel* model = child->GetModel();
    return model && model->IsCommandEnabled(child, code);
}
