/*
 * Makes key-coloured pixels transparent, then slices the strip into equal-width pixmaps.
 */
#include "platform/ImageStripResource.h"

namespace ImageStripResource {

QList<QPixmap> Cut(const QImage& strip, int glyphWidth, const QColor& colourKey) {
    QList<QPixmap> glyphs;
    if (strip.isNull() || glyphWidth < 1)
        return glyphs;
    QImage image = strip.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = colourKey.rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The key from rgb() is always opaque, so each pixel's alpha is forced to 0xff first;
            // a key-coloured pixel then matches whatever its own alpha.
            if ((line[x] | 0xff000000u) == key)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    for (int left = 0; left + glyphWidth <= image.width(); left += glyphWidth)
        glyphs << QPixmap::fromImage(image.copy(left, 0, glyphWidth, image.height()));
    return glyphs;
}

} // namespace ImageStripResource
