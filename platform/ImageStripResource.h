#pragma once
#include <QColor>
#include <QImage>
#include <QList>
#include <QPixmap>

// Cuts an image strip (toolbar buttons, tree images) into equal glyphs from the left.
namespace ImageStripResource {

// Glyphs of glyphWidth x the strip's height; pixels of the colour key become transparent. A partial
// glyph at the right end is dropped; a width below 1 gives no glyphs.
QList<QPixmap> Cut(const QImage& strip, int glyphWidth, const QColor& colourKey);

} // namespace ImageStripResource
