/*
 * Draws through an off-screen pixmap the size of the target's clip box when the target has a
 * painter and is not printing; otherwise it attaches the target's painter, if any, and draws
 * directly. The constructor moves the window origin to the clip box's top-left and fills the
 * pixmap with the background colour; the destructor copies the pixmap back there.
 */
#include "ladder/CMemDC.h"

#include <algorithm>

CMemDC::CMemDC(CDC& target)
    : CDC(nullptr, target.GetMeasurer(), target.IsPrinting()), m_target(target),
      m_isMemoryDC(!target.IsPrinting() && target.GetPainter()) {
    if (!m_isMemoryDC) {
        if (target.GetPainter())
            AttachPainter(target.GetPainter());
        return;
    }
    m_clipBox = target.GetClipBox();
    // Each side is at least 1 pixel, so an empty clip box still yields a valid pixmap.
    m_bitmap = QPixmap(std::max(1, m_clipBox.Width()), std::max(1, m_clipBox.Height()));
    m_painter.begin(&m_bitmap);
    AttachPainter(&m_painter);
    SetWindowOrg(m_clipBox.TopLeft());
    FillSolidRect(m_clipBox, target.GetBkColor());
}

CMemDC::~CMemDC() {
    if (!m_isMemoryDC)
        return;
    m_painter.end();
    QPainter* target = m_target.GetPainter();
    target->save();
    // Source composition replaces the target's pixels instead of blending over them.
    target->setCompositionMode(QPainter::CompositionMode_Source);
    target->drawPixmap(m_clipBox.left, m_clipBox.top, m_bitmap);
    target->restore();
}
