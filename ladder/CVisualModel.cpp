#include "ladder/CVisualModel.h"

#include "ladder/CVisualEntity.h"

void CVisualModel::OnLButtonDown(CVisualEntity*, QWidget*, unsigned, int, int) const {}

void CVisualModel::OnLButtonDblClk(CVisualEntity*, QWidget*, unsigned, int, int) const {}

void CVisualModel::OnLButtonUp(CVisualEntity*, QWidget*, unsigned, int, int) const {}

void CVisualModel::OnMouseMove(CVisualEntity*, QWidget*, unsigned, int, int) const {}

void CVisualModel::Draw(CVisualEntity*, CDC*) const {}

void CVisualModel::Layout(CVisualEntity*, CDC*) const {}

void CVisualModel::Measure(CVisualEntity*, CDC*) const {}

void CVisualModel::UpdateDisplayRect(CVisualEntity* entity) const {
    if (!entity)
        return;
    const CRect& layout = entity->GetLayoutRect();
    const double sx = entity->GetXScale();
    const double sy = entity->GetYScale();
    // Conversion to int truncates toward zero.
    entity->SetDisplayRect(CRect(static_cast<int>(layout.left * sx), static_cast<int>(layout.top * sy),
                                 static_cast<int>(layout.right * sx), static_cast<int>(layout.bottom * sy)));
}

bool CVisualModel::HitTest(CVisualEntity* entity, int x, int y) const {
    return entity && entity->GetDisplayRect().PtInRect(CPoint(x, y));
}

bool CVisualModel::OnCommand(CVisualEntity* entity, QWidget* view, int code, const EditCommandParam& param) const {
    if (!entity || !entity->GetActiveChild())
        return false;
    CVisualEntity* child = entity->GetActiveChild();
    const CVisualModel* model = child->GetModel();
    return model && model->OnCommand(child, view, code, param);
}

bool CVisualModel::IsCommandEnabled(CVisualEntity* entity, int code) const {
    if (!entity || !entity->GetActiveChild())
        return false;
    CVisualEntity* child = entity->GetActiveChild();
    const CVisualModel* model = child->GetModel();
    return model && model->IsCommandEnabled(child, code);
}
