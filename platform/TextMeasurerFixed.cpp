/*
 * Sums CharWidth over code points, so a surrogate pair counts once; the height never depends on
 * the text.
 */
#include "platform/TextMeasurerFixed.h"

#include <QList>

CSize TextMeasurerFixed::TextSize(const QFont& font, const QString& text) const {
    int width = 0;
    for (const uint c : text.toUcs4())
        width += CharWidth(font, c);
    return CSize(width, m_lineHeight);
}
