/*
 * Paints highlight rectangles, given as left, top, right, bottom, on a white 10×10 image and
 * checks which pixels change.
 */
#include "project/base/HighlightRect.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
QImage WhiteImage() {
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}
} // namespace

TEST(HighlightRect, BlendsBlueOverTheAreaOnly) {
    QImage image = WhiteImage();
    {
        // The painter is scoped so it finishes before the pixels are read.
        QPainter painter(&image);
        DrawHighlightRect(painter, 2, 3, 6, 7);
    }
    EXPECT_EQ(image.pixelColor(2, 3), QColor(175, 175, 255));
    EXPECT_EQ(image.pixelColor(5, 6), QColor(175, 175, 255));
    // Right and bottom are exclusive.
    EXPECT_EQ(image.pixelColor(6, 6), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(5, 7), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(1, 3), QColor(Qt::white));
}

TEST(HighlightRect, EmptyAreaDrawsNothing) {
    QImage image = WhiteImage();
    {
        QPainter painter(&image);
        // Right equals left here, and the next call has right and bottom below left and top;
        // neither paints anything.
        DrawHighlightRect(painter, 5, 5, 5, 8);
        DrawHighlightRect(painter, 6, 6, 2, 2);
    }
    EXPECT_EQ(image, WhiteImage());
}
