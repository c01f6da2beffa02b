/*
 * Checks ImageStripResource::Cut, which slices a strip image into glyphs of a given width and
 * makes pixels of the given key colour transparent, and which yields nothing for a null image or a
 * zero width.
 */
#include "platform/ImageStripResource.h"

#include <gtest/gtest.h>

// A 40-pixel strip at width 16 gives two glyphs. Strip pixel (17, 3) falls in the second glyph at
// x = 17 - 16 = 1, so that pixel must be transparent while its blue neighbour keeps its colour.
TEST(ImageStripResourceTest, CutsGlyphsAndMakesTheColourKeyTransparent) {
    QImage strip(40, 15, QImage::Format_RGB32);
    strip.fill(QColor(Qt::blue));
    strip.setPixel(0, 0, QColor(Qt::red).rgb());
    strip.setPixel(17, 3, QColor(Qt::red).rgb());
    const QList<QPixmap> glyphs = ImageStripResource::Cut(strip, 16, Qt::red);
    ASSERT_EQ(glyphs.size(), 2); // the 8 columns left over make no glyph
    const QImage first = glyphs[0].toImage();
    const QImage second = glyphs[1].toImage();
    EXPECT_EQ(first.size(), QSize(16, 15));
    EXPECT_EQ(qAlpha(first.pixel(0, 0)), 0);
    EXPECT_EQ(first.pixelColor(1, 0), QColor(Qt::blue));
    EXPECT_EQ(qAlpha(second.pixel(1, 3)), 0);
    EXPECT_EQ(second.pixelColor(0, 3), QColor(Qt::blue));
}

// A null image and a zero glyph width each yield an empty list rather than a failure.
TEST(ImageStripResourceTest, NoGlyphsFromNothing) {
    EXPECT_TRUE(ImageStripResource::Cut(QImage(), 16, Qt::magenta).isEmpty());
    EXPECT_TRUE(ImageStripResource::Cut(QImage(32, 16, QImage::Format_RGB32), 0, Qt::magenta).isEmpty());
}
