/*
 * Tests CDC, a GDI-style device context that draws through a QPainter onto a QImage. Text is
 * measured by a fixed measurer of 8 by 16 pixels per character. Canvas makes a white image, begins
 * a painter on it and builds the CDC over both. Finish ends painting so the pixels can be read.
 * The tests cover text layout, alignment, clipping and background, pen styles, line end points,
 * XOR focus rectangles, the window origin, what the selectors return, and choosing a font by cell
 * height.
 */
#include "platform/DeviceContext.h"
#include "platform/TextMeasurerFixed.h"
#include "tests/support/InkedSpan.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A white canvas with a device context on it; fixed metrics of 8 x 16 per character.
struct Canvas {
    // Members are built in declaration order, so the painter and the measurer exist before dc
    // takes them. The image is filled before the painter begins on it.
    explicit Canvas(int width = 80, int height = 40) : image(width, height, QImage::Format_RGB32) {
        image.fill(Qt::white);
        painter.begin(&image);
    }
    // The painter is ended before the image is returned, so all drawing is in it.
    QImage Finish() {
        painter.end();
        return image;
    }

    QImage image;
    QPainter painter;
    TextMeasurerFixed measurer{8, 16};
    CDC dc{&painter, measurer};
};

bool IsColor(const QImage& image, int x, int y, COLORREF color) {
    return image.pixel(x, y) == ColorRef::ToQColor(color).rgb();
}

} // namespace

TEST(DeviceContext, CalcRectMeasuresOneLineOrBreaksAtWords) {
    Canvas c;
    struct Case {
        const char* text;
        CRect rect;
        unsigned format;
        CRect result;
    } cases[] = {
        {"LD X0", {3, 4, 3, 4}, 0x400, {3, 4, 43, 20}},     // one line, width from the text
        {"ab cde f", {0, 0, 1, 0}, 0x2410, {0, 0, 24, 48}}, // one unit wide: the widest word, a line each
        {"ab cde f", {0, 0, 64, 0}, 0x410, {0, 0, 64, 16}}, // fits in the width
        {"ab cde f", {0, 0, 40, 0}, 0x410, {0, 0, 40, 32}}, // "ab cde" / "f"
        {"网络注释", {0, 0, 1, 0}, 0x2410, {0, 0, 16, 64}}, // wide characters break between each other
        {"a\r\nbcd", {0, 0, 0, 0}, 0x400, {0, 0, 24, 32}},  // line breaks count without word breaking
        {"", {5, 5, 9, 9}, 0x400, {5, 5, 5, 21}},           // empty: one line high, no width
    };
    for (const Case& k : cases) {
        CRect rect = k.rect;
        // DrawText widens or lengthens rect in place and returns its height.
        const int height = c.dc.DrawText(QString::fromUtf8(k.text), rect, k.format);
        EXPECT_EQ(rect, k.result) << k.text;
        EXPECT_EQ(height, k.result.Height()) << k.text;
    }
    // The pixel stays white, so measuring draws nothing.
    EXPECT_EQ(c.Finish().pixel(10, 10), qRgb(255, 255, 255)); // measuring draws nothing
}

TEST(DeviceContext, TextIsPlacedByAlignmentAndClippedToTheRectangle) {
    struct Case {
        unsigned format;
        int first; // first inked column may lie a little right of the cell start
        int lastBound;
    } cases[] = {{TextFormat::Left, 0, 8}, {TextFormat::Center, 36, 44}, {TextFormat::Right, 72, 80}};
    for (const Case& k : cases) {
        Canvas c;
        c.dc.SetTextColor(RGB(0, 0, 0));
        CRect rect(0, 0, 80, 16);
        c.dc.DrawText("W", rect, k.format);
        const QImage image = c.Finish();
        // Scans columns from the left and stops at the first one holding any non-white pixel.
        int inked = -1;
        for (int x = 0; x < 80 && inked < 0; ++x)
            for (int y = 0; y < 16; ++y)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    inked = x;
        EXPECT_GE(inked, k.first) << k.format;
        EXPECT_LT(inked, k.lastBound) << k.format;
    }
    Canvas clipped;
    clipped.dc.SetTextColor(RGB(0, 0, 0));
    CRect narrow(0, 0, 4, 16);
    clipped.dc.DrawText("WWWW", narrow, TextFormat::Left);
    const QImage image = clipped.Finish();
    // The expectations take InkedSpan's second value as the right end of a row's ink, which
    // clipping keeps left of column 4.
    for (int y = 0; y < 40; ++y)
        EXPECT_EQ(InkedSpan(image, y).second < 4, true) << y;

    Canvas unclipped;
    unclipped.dc.SetTextColor(RGB(0, 0, 0));
    CRect low(0, 0, 4, 2);
    // With NoClip the text spills below row 2 and past column 4.
    unclipped.dc.DrawText("WWWW", low, TextFormat::Left | TextFormat::NoClip);
    const QImage whole = unclipped.Finish();
    int inkedRows = 0;
    for (int y = 2; y < 40; ++y)
        inkedRows += InkedSpan(whole, y).first >= 0 ? 1 : 0;
    EXPECT_GT(inkedRows, 0) << "the text reaches below the rectangle";
    EXPECT_GE(InkedSpan(whole, 8).second, 4) << "and right of it";
}

TEST(DeviceContext, EditControlLeavesOutALineThatDoesNotFit) {
    Canvas c;
    c.dc.SetTextColor(RGB(0, 0, 0));
    // A second line would need rows 16 to 31, and only 24 rows are given, so with EditControl it
    // is left out and rows 16 to 23 stay blank.
    CRect rect(0, 0, 80, 24); // room for one line of 16 and part of a second
    c.dc.DrawText("W\nW", rect, TextFormat::WordBreak | TextFormat::EditControl);
    const QImage image = c.Finish();
    for (int y = 16; y < 24; ++y)
        EXPECT_EQ(InkedSpan(image, y).first, -1) << y;
}

TEST(DeviceContext, OpaqueTextFillsItsExtentWithTheBackgroundColour) {
    Canvas c;
    c.dc.SetBkColor(RGB(0, 255, 0));
    c.dc.SetTextColor(RGB(0, 0, 0));
    CRect rect(10, 10, 80, 40);
    // The default opaque mode fills "ab", 16 by 16 from (10, 10), with green. The second text is
    // drawn after switching to transparent, so it leaves its background white.
    c.dc.DrawText("ab", rect, TextFormat::Left);
    c.dc.SetBkMode(BkMode::Transparent);
    CRect second(50, 10, 80, 40);
    c.dc.DrawText("ab", second, TextFormat::Left);
    const QImage image = c.Finish();
    EXPECT_TRUE(IsColor(image, 10, 10, RGB(0, 255, 0)));
    EXPECT_TRUE(IsColor(image, 25, 25, RGB(0, 255, 0)));
    EXPECT_TRUE(IsColor(image, 26, 10, 0xFFFFFF)); // 2 characters of 8
    EXPECT_TRUE(IsColor(image, 50, 10, 0xFFFFFF));
}

TEST(DeviceContext, InsideFramePenStaysInsideTheRectangle) {
    Canvas c;
    // A 3-wide InsideFrame pen draws columns 10 to 12 on the left and ends at 29 and 19. The blue
    // fill starts at 13, and column 30 and row 20 stay outside.
    c.dc.SelectPen(LOGPEN{PenStyle::InsideFrame, {3, 1}, RGB(255, 0, 0)});
    c.dc.SelectBrush(LOGBRUSH{BrushStyle::Solid, RGB(0, 0, 255), 0});
    c.dc.Rectangle(CRect(10, 10, 30, 20));
    const QImage image = c.Finish();
    EXPECT_TRUE(IsColor(image, 10, 10, RGB(255, 0, 0)));
    EXPECT_TRUE(IsColor(image, 12, 15, RGB(255, 0, 0)));
    EXPECT_TRUE(IsColor(image, 13, 15, RGB(0, 0, 255)));
    EXPECT_TRUE(IsColor(image, 29, 19, RGB(255, 0, 0)));
    EXPECT_TRUE(IsColor(image, 30, 15, 0xFFFFFF)); // right and bottom edges are outside
    EXPECT_TRUE(IsColor(image, 20, 20, 0xFFFFFF));
    EXPECT_TRUE(IsColor(image, 9, 15, 0xFFFFFF));
}

TEST(DeviceContext, NullPenAndBrushDrawNothing) {
    Canvas c;
    c.dc.SelectPen(CDC::NullPen());
    c.dc.SelectBrush(CDC::NullBrush());
    c.dc.Rectangle(CRect(0, 0, 80, 40));
    c.dc.Ellipse(CRect(0, 0, 80, 40));
    c.dc.MoveTo(CPoint(0, 5));
    c.dc.LineTo(CPoint(80, 5));
    const QImage image = c.Finish();
    // No pixel on any row is touched.
    for (int y = 0; y < 40; ++y)
        EXPECT_EQ(InkedSpan(image, y).first, -1) << y;
}

TEST(DeviceContext, LinesLeaveOutTheirEndPoint) {
    Canvas c;
    c.dc.SelectPen(LOGPEN{PenStyle::Solid, {1, 0}, RGB(0, 0, 0)});
    c.dc.MoveTo(CPoint(5, 3));
    c.dc.LineTo(CPoint(20, 3));
    c.dc.MoveTo(CPoint(20, 6)); // drawn right to left
    c.dc.LineTo(CPoint(5, 6));
    c.dc.SelectPen(LOGPEN{PenStyle::Solid, {2, 0}, RGB(0, 0, 0)});
    c.dc.MoveTo(CPoint(5, 12));
    c.dc.LineTo(CPoint(20, 12));
    const QImage image = c.Finish();
    // The line from 5 to 20 inks 5 to 19, and the reversed line inks 6 to 20, so the point left
    // out is always the one the line ends at. The 2-wide pen covers rows 11 and 12.
    EXPECT_EQ(InkedSpan(image, 3), std::make_pair(5, 19));
    EXPECT_EQ(InkedSpan(image, 6), std::make_pair(6, 20));
    EXPECT_EQ(InkedSpan(image, 11), std::make_pair(5, 19)); // two pixels thick, centred on the line
    EXPECT_EQ(InkedSpan(image, 12), std::make_pair(5, 19));
    EXPECT_EQ(InkedSpan(image, 13).first, -1);
}

TEST(DeviceContext, DottedPenLeavesGaps) {
    Canvas c;
    c.dc.SelectPen(LOGPEN{PenStyle::Dot, {1, 0}, RGB(0, 0, 0)});
    c.dc.MoveTo(CPoint(0, 5));
    c.dc.LineTo(CPoint(40, 5));
    const QImage image = c.Finish();
    int inked = 0;
    // Some but far from all of the 40 pixels are inked, so the dotted pen leaves gaps without
    // dropping the line.
    for (int x = 0; x < 40; ++x)
        inked += image.pixel(x, 5) != qRgb(255, 255, 255);
    EXPECT_GT(inked, 10);
    EXPECT_LT(inked, 30);
}

TEST(DeviceContext, FocusRectangleInvertsAndDrawingItTwiceRestores) {
    Canvas c;
    // The blue is filled straight through the painter, with the CDC left out.
    c.painter.fillRect(QRect(0, 0, 40, 40), QColor(0, 0, 255));
    const QImage before = c.image.copy();
    c.dc.DrawFocusRect(CRect(5, 5, 25, 15));
    // The painter is ended to read the image mid-test, then begun again. A new CDC wraps the same
    // painter and measurer.
    c.painter.end();
    const QImage once = c.image.copy();
    // XOR turns blue into yellow, and drawing the same frame again gives back the original pixels
    // exactly.
    EXPECT_EQ(once.pixel(5, 5), qRgb(255, 255, 0));      // blue inverted
    EXPECT_EQ(once.pixel(6, 5), qRgb(0, 0, 255));        // a gap of the dotted frame
    EXPECT_EQ(once.pixel(10, 10), before.pixel(10, 10)); // inside untouched
    EXPECT_EQ(once.pixel(25, 10), before.pixel(25, 10)); // right edge outside
    c.painter.begin(&c.image);
    CDC again(&c.painter, c.measurer);
    again.DrawFocusRect(CRect(5, 5, 25, 15));
    c.painter.end();
    EXPECT_EQ(c.image, before);
}

TEST(DeviceContext, WindowOriginMapsLogicalPointsAndIsRestored) {
    Canvas c;
    // SetWindowOrg returns the previous origin. With origin (-10, -5), logical (0, 0) lands at
    // device (10, 5).
    EXPECT_EQ(c.dc.SetWindowOrg(CPoint(-10, -5)), CPoint(0, 0));
    c.dc.FillSolidRect(CRect(0, 0, 2, 2), RGB(255, 0, 0)); // lands at (10, 5)
    // OffsetWindowOrg adds to the origin and returns the old one, here taking it back to (0, 0).
    EXPECT_EQ(c.dc.OffsetWindowOrg(10, 5), CPoint(-10, -5));
    EXPECT_EQ(c.dc.GetWindowOrg(), CPoint(0, 0));
    c.dc.FillSolidRect(CRect(0, 0, 2, 2), RGB(0, 255, 0));
    // GetClipBox is in logical units, so moving the origin to (100, 200) shifts the 80 by 40
    // canvas by the same amount.
    EXPECT_EQ(c.dc.GetClipBox(), CRect(0, 0, 80, 40));
    c.dc.SetWindowOrg(CPoint(100, 200));
    EXPECT_EQ(c.dc.GetClipBox(), CRect(100, 200, 180, 240));
    const QImage image = c.Finish();
    EXPECT_TRUE(IsColor(image, 10, 5, RGB(255, 0, 0)));
    EXPECT_TRUE(IsColor(image, 9, 4, 0xFFFFFF));
    EXPECT_TRUE(IsColor(image, 0, 0, RGB(0, 255, 0)));
}

TEST(DeviceContext, SelectorsAnswerThePreviousState) {
    Canvas c;
    const LOGPEN red{PenStyle::InsideFrame, {2, 1}, RGB(255, 0, 0)};
    // The defaults are LOGPEN(), text colour 0, a white background, opaque mode and the default
    // GUI font. Each setter returns the value it replaced.
    EXPECT_EQ(c.dc.SelectPen(red), LOGPEN());
    EXPECT_EQ(c.dc.SelectPen(LOGPEN()), red);
    EXPECT_EQ(c.dc.SetTextColor(RGB(1, 2, 3)), 0u);
    EXPECT_EQ(c.dc.SetTextColor(0), RGB(1, 2, 3));
    EXPECT_EQ(c.dc.SetBkColor(0), 0xFFFFFFu);
    EXPECT_EQ(c.dc.SetBkMode(BkMode::Transparent), BkMode::Opaque);
    QFont other = CDC::DefaultGuiFont();
    other.setPixelSize(30);
    EXPECT_EQ(c.dc.SelectFont(other), CDC::DefaultGuiFont());
    EXPECT_EQ(c.dc.GetFont(), other);
}

TEST(DeviceContext, FontOfCellHeightIsTheLargestWhoseLineFits) {
    // The font is the largest pixel size whose line height fits the cell, since one pixel more no
    // longer fits. The requested weight is kept.
    for (const int cell : {9, 15, 24}) {
        const QFont font = CDC::FontOfCellHeight(QStringLiteral("Arial"), cell, 600);
        EXPECT_LE(QFontMetrics(font).height(), cell) << cell;
        QFont larger = font;
        larger.setPixelSize(font.pixelSize() + 1);
        EXPECT_GT(QFontMetrics(larger).height(), cell) << cell;
        EXPECT_EQ(font.weight(), QFont::Weight(600));
    }
}
