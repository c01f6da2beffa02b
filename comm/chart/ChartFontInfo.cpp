/*
 * Keeps a font description and builds its QFont only when Font() is called after a change,
 * converting tenths of a point to pixels. Select and Restore bracket drawing on a device context.
 */
#include "comm/chart/ChartFontInfo.h"

#include "platform/DeviceContext.h"

#include <algorithm>
#include <cmath>

ChartFontInfo::ChartFontInfo(const QString& face, int size, bool vertical)
    : m_face(face.left(kMaxFaceLength)), m_size(size), m_vertical(vertical) {}

void ChartFontInfo::SetFont(const QString& face, int size, bool bold, bool italic, bool underline) {
    m_face = face.left(kMaxFaceLength);
    m_size = size;
    m_bold = bold;
    m_italic = italic;
    m_underline = underline;
    m_dirty = true;
}

void ChartFontInfo::SetVertical(bool vertical) {
    m_vertical = vertical;
    m_dirty = true;
}

const QFont& ChartFontInfo::Font() {
    if (m_dirty) {
        m_font = PointFont(m_face, m_size, m_bold, m_italic, m_underline);
        m_dirty = false;
    }
    return m_font;
}

void ChartFontInfo::Select(CDC& dc) {
    // Only one replaced font is remembered, so each Select must be followed by its Restore before
    // this object is selected again.
    m_previous = dc.SelectFont(Font());
}

void ChartFontInfo::Restore(CDC& dc) {
    dc.SelectFont(m_previous);
}

QFont ChartFontInfo::PointFont(const QString& face, int size, bool bold, bool italic, bool underline) {
    QFont font(face);
    // Example: size 100 gives 100 · 96 / 720 ≈ 13.3, so 13 pixels. The floor of 1 stops tiny sizes
    // from rounding to 0.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size * 96.0 / 720.0))));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}
