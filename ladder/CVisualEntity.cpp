#include "ladder/CVisualEntity.h"

IMPLEMENT_SERIAL_CLASS(CVisualEntity, CObject, 0)

void CVisualEntity::SetScale(double x, double y) {
    m_xScale = x;
    m_yScale = y;
}

void CVisualEntity::Deselect() {
    m_selectState = NotSelected;
    if (m_activeChild) {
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
    for (const CVisualEntity* ancestor = m_parent; ancestor; ancestor = ancestor->m_parent)
        point.Offset(ancestor->m_layoutRect.left, ancestor->m_layoutRect.top);
}

bool CVisualEntity::GetAbsoluteDisplayRect(CRect& rect) const {
    rect = m_displayRect;
    if (m_parent) {
        CRect parentRect;
        m_parent->GetAbsoluteDisplayRect(parentRect);
        rect.OffsetRect(parentRect.left, parentRect.top);
    }
    return true;
}
