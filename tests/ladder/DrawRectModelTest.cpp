#include "RenderCanvas.h"
#include "ladder/CDrawRect.h"
#include "ladder/CDrawRectModel.h"
#include "tests/support/InkedSpan.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF white = RGB(255, 255, 255);

// A primitive of the shape whose display rectangle is its layout rectangle, black outline.
std::unique_ptr<CDrawRect> Primitive(int shape, const CRect& rect) {
    auto primitive = std::make_unique<CDrawRect>(rect);
    primitive->SetShape(shape);
    primitive->SetLineColor(black);
    CDrawRectModel().UpdateDisplayRect(primitive.get());
    return primitive;
}

} // namespace

TEST(DrawRectModel, LineEndsAreCorrectedByThePenWidth) {
    // Drawn with the window origin at (-10, -10), so logical x -1 is visible at device x 9.
    struct Case {
        CRect line;
        CPoint width;
        int row;                     // device row checked
        std::pair<int, int> columns; // device columns inked in that row
    } cases[] = {
        {{0, 10, 40, 10}, {2, 1}, 20, {9, 48}},  // from (-1, 10) to (39, 10)
        {{0, 10, 40, 10}, {2, 1}, 19, {9, 48}},  // two pixels thick
        {{40, 10, 0, 10}, {2, 1}, 20, {12, 49}}, // to the left: (39, 10) to (1, 10), end left out
        {{0, 10, 40, 10}, {1, 1}, 20, {9, 49}},  // width 1: (-1, 10) to (40, 10)
        {{10, 0, 10, 40}, {2, 1}, 11, {18, 19}}, // vertical: x 9, two pixels wide, from y 1
    };
    for (const Case& c : cases) {
        RenderCanvas canvas(100, 80);
        canvas.Dc().SetWindowOrg(CPoint(-10, -10));
        auto line = Primitive(CDrawRect::Line, c.line);
        LOGPEN pen = line->GetPen();
        pen.width = c.width;
        line->SetPen(pen);
        CDrawRectModel().Draw(line.get(), &canvas.Dc());
        EXPECT_EQ(InkedSpan(canvas.Finish(), c.row), c.columns) << c.line.left << "," << c.line.right;
    }
    RenderCanvas vertical(100, 80);
    vertical.Dc().SetWindowOrg(CPoint(-10, -10));
    auto line = Primitive(CDrawRect::Line, CRect(10, 0, 10, 40));
    CDrawRectModel().Draw(line.get(), &vertical.Dc());
    const QImage image = vertical.Finish();
    EXPECT_EQ(InkedSpan(image, 10).first, -1); // y 0 is moved to y 1
    EXPECT_EQ(InkedSpan(image, 11), std::make_pair(18, 19));
    EXPECT_EQ(InkedSpan(image, 49), std::make_pair(18, 19)); // up to y 39, end left out
    EXPECT_EQ(InkedSpan(image, 50).first, -1);
}

TEST(DrawRectModel, ClosedShapesUseTheirPenAndBrushFlags) {
    struct Case {
        int shape;
        bool pen, brush;
        COLORREF edge, inside;
    } cases[] = {
        {CDrawRect::Rectangle, true, true, black, RGB(0, 255, 0)},
        {CDrawRect::Rectangle, false, true, RGB(0, 255, 0), RGB(0, 255, 0)},
        {CDrawRect::Rectangle, true, false, black, white},
        {CDrawRect::Ellipse, true, true, white, RGB(0, 255, 0)}, // the ellipse leaves the corner free
        {CDrawRect::RoundRectangle, true, true, white, RGB(0, 255, 0)},
        {99, true, true, white, white}, // unknown shapes draw nothing
    };
    for (const Case& c : cases) {
        RenderCanvas canvas(100, 80);
        auto shape = Primitive(c.shape, CRect(10, 10, 60, 50));
        shape->SetFillColor(RGB(0, 255, 0));
        shape->SetPenFlag(c.pen);
        shape->SetBrushFlag(c.brush);
        CDrawRectModel().Draw(shape.get(), &canvas.Dc());
        const QImage& image = canvas.Finish();
        EXPECT_TRUE(RenderCanvas::IsColor(image, 10, 10, c.edge)) << c.shape;
        EXPECT_TRUE(RenderCanvas::IsColor(image, 35, 30, c.inside)) << c.shape;
        EXPECT_TRUE(RenderCanvas::IsColor(image, 60, 30, white)) << c.shape;
    }
}

TEST(DrawRectModel, ArcRunsCounterClockwiseBetweenItsScaledPoints) {
    // The left half of a circle: from the top (30, 10) round to the bottom (30, 50).
    CDrawRect arc(CRect(5, 5, 25, 25));
    arc.SetShape(CDrawRect::Arc);
    arc.SetLineColor(black);
    arc.SetArcPoints(CPoint(15, 5), CPoint(15, 25));
    arc.SetScale(2.0, 2.0);
    CDrawRectModel().UpdateDisplayRect(&arc);
    EXPECT_EQ(arc.GetDisplayRect(), CRect(10, 10, 50, 50));
    EXPECT_EQ(arc.GetScaledArcStart(), CPoint(30, 10));
    EXPECT_EQ(arc.GetScaledArcEnd(), CPoint(30, 50));

    RenderCanvas canvas(100, 80);
    CDrawRectModel().Draw(&arc, &canvas.Dc());
    const QImage& image = canvas.Finish();
    EXPECT_TRUE(RenderCanvas::HasColor(image, CRect(10, 25, 14, 35), black));  // left side drawn
    EXPECT_FALSE(RenderCanvas::HasColor(image, CRect(40, 25, 50, 35), black)); // right side not
    EXPECT_FALSE(RenderCanvas::HasColor(image, CRect(20, 25, 40, 35), black)); // not filled
}

TEST(DrawRectModel, TextShapeDrawsInItsTextColourAndFormat) {
    auto text = Primitive(CDrawRect::Text, CRect(10, 10, 90, 26));
    text->SetText("D1");
    text->SetTextColor(RGB(255, 0, 0));
    text->SetTextFormat(TextFormat::Right);
    RenderCanvas canvas(100, 40);
    canvas.Dc().FillSolidRect(CRect(0, 0, 100, 40), RGB(0, 255, 0));
    canvas.Dc().SetTextColor(RGB(0, 0, 255));
    CDrawRectModel().Draw(text.get(), &canvas.Dc());
    EXPECT_EQ(canvas.Dc().GetTextColor(), RGB(0, 0, 255)); // restored
    const QImage& image = canvas.Finish();
    EXPECT_TRUE(RenderCanvas::HasColor(image, CRect(74, 10, 90, 26), RGB(255, 0, 0)));
    EXPECT_FALSE(RenderCanvas::HasColor(image, CRect(0, 0, 74, 40), RGB(255, 0, 0)));
    EXPECT_TRUE(RenderCanvas::IsColor(image, 89, 25, RGB(0, 255, 0))); // transparent background
}
