/*
 * Gives a shape its drawing model from the ladder host's model collection and stores its arc end
 * points, both in layout form and in scaled form.
 */
#include "ladder/CDrawRect.h"

#include "ladder/CModelCollection.h"
#include "ladder/LadderHost.h"

const CVisualModel* CDrawRect::GetModel() const {
    const LadderHost* host = GetLadderHost();
    // Null while no ladder host is available, so callers must check before drawing.
    return host ? &host->GetModelCollection().GetDrawRectModel() : nullptr;
}

void CDrawRect::SetArcPoints(const CPoint& start, const CPoint& end) {
    m_arcStart = start;
    m_arcEnd = end;
}

void CDrawRect::SetScaledArcPoints(const CPoint& start, const CPoint& end) {
    m_scaledArcStart = start;
    m_scaledArcEnd = end;
}
