/*
 * Keeps an entity's geometry in a placement made on demand, and walks the parent and active-child
 * links for selection and coordinates. Writes go through SetPlacedValue, so entities left at their
 * defaults hold no placement.
 */
#include "ladder/CVisualEntity.h"

IMPLEMENT_SERIAL_CLASS(CVisualEntity, CObject, 0)

CVisualEntity::Placement& CVisualEntity::MadePlacement() {
    if (!m_placement)
        m_placement = NewPlacement();
    return *m_placement;
}

void CVisualEntity::SetScale(double x, double y) {
    SetPlacedValue(&Placement::xScale, x, 1.0);
    SetPlacedValue(&Placement::yScale, y, 1.0);
}

void CVisualEntity::SetLayoutRect(const CRect& rect) {
    SetPlacedValue(&Placement::layoutRect, rect, kNoRect);
}

void CVisualEntity::SetDisplayRect(const CRect& rect) {
    SetPlacedValue(&Placement::displayRect, rect, kNoRect);
}

void CVisualEntity::ReleaseLayout() {
    // A placement still holding settings is kept; the next layout rewrites its rectangles.
    if (m_placement && !HoldsSettings())
        m_placement.reset();
}

bool CVisualEntity::HoldsSettings() const {
    return GetXScale() != 1.0 || GetYScale() != 1.0;
}

void CVisualEntity::Deselect() {
    m_selectState = NotSelected;
    if (m_activeChild) {
        // Recurses down the chain, so every entity below is deselected and loses its own active
        // child.
        m_activeChild->Deselect();
        m_activeChild = nullptr;
    }
}

bool CVisualEntity::SelectInRect(CRect) {
    return true;
}

void CVisualEntity::SetActiveChild(CVisualEntity* child) {
    if (m_activeChild && m_activeChild != child)
        m_activeChild->Deselect();
    m_activeChild = child;
}

CVisualEntity* CVisualEntity::GetDeepestActiveChild() {
    CVisualEntity* entity = this;
    while (entity->m_activeChild)
        entity = entity->m_activeChild;
    return entity;
}

void CVisualEntity::ToDocumentPoint(CPoint& point) const {
    // Starts at the parent and adds each ancestor's layout origin, up to the root.
    for (const CVisualEntity* ancestor = m_parent; ancestor; ancestor = ancestor->m_parent)
        point.Offset(ancestor->GetLayoutRect().left, ancestor->GetLayoutRect().top);
}

bool CVisualEntity::GetAbsoluteDisplayRect(CRect& rect) const {
    rect = GetDisplayRect();
    if (m_parent) {
        CRect parentRect;
        // Recursive, so every ancestor's display corner is added once.
        m_parent->GetAbsoluteDisplayRect(parentRect);
        rect.OffsetRect(parentRect.left, parentRect.top);
    }
    return true;
}
