/*
 * Checks CMemDC over a QPainter-backed CDC. On a screen target it draws into an off-screen buffer
 * covering the painter's clip box, then copies that box back when it goes out of scope. On a
 * printing target it draws straight through the target. Both tests read the QImage's pixels after
 * ending the painter.
 */
#include "RenderCanvas.h"
#include "ladder/CMemDC.h"

#include <QPainter>
#include <gtest/gtest.h>

TEST(MemDC, DrawsOffScreenAndCopiesItsClipBoxOnDestruction) {
    QImage image(100, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The clip box spans x 20 to 49 and y 10 to 29, so (49,29) is its last pixel, while (50,30)
    // and (19,10) lie outside it.
    painter.setClipRect(QRect(20, 10, 30, 20));
    const TextMeasurerFixed measurer(8, 16);
    CDC target(&painter, measurer);
    target.SetBkColor(RGB(0, 255, 0));
    {
        CMemDC memory(target);
        EXPECT_TRUE(memory.IsMemoryDC());
        // The buffer's window origin is the clip box's top-left, so logical coordinates drawn into
        // it match the target's.
        EXPECT_EQ(memory.GetWindowOrg(), CPoint(20, 10));
        memory.FillSolidRect(CRect(30, 15, 35, 20), RGB(255, 0, 0)); // logical, as on the target
        EXPECT_EQ(image.pixel(30, 15), qRgb(255, 255, 255));         // nothing on the target yet
    }
    painter.end();
    EXPECT_EQ(image.pixel(30, 15), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(20, 10), qRgb(0, 255, 0)); // the clip box starts in the background colour
    EXPECT_EQ(image.pixel(49, 29), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(50, 30), qRgb(255, 255, 255)); // outside the clip box
    EXPECT_EQ(image.pixel(19, 10), qRgb(255, 255, 255));
}

TEST(MemDC, OnAPrintingTargetDrawsDirectlyAndCopiesNothing) {
    QImage image(100, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const TextMeasurerFixed measurer(8, 16);
    CDC printer(&painter, measurer, true);
    // With origin (-5,-5), logical (0,0) lands on image pixel (5,5).
    printer.SetWindowOrg(CPoint(-5, -5));
    {
        CMemDC memory(printer);
        EXPECT_FALSE(memory.IsMemoryDC());
        EXPECT_TRUE(memory.IsPrinting());
        memory.FillSolidRect(CRect(0, 0, 10, 10), RGB(255, 0, 0));
        painter.save();
        painter.resetTransform();
        EXPECT_EQ(painter.device(), &image);
        painter.restore();
    }
    painter.end();
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 0, 0)); // drawn through the target's own origin
    EXPECT_EQ(image.pixel(40, 40), qRgb(255, 255, 255));
}
