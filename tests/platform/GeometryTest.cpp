/*
 * Tests the rectangle, point and size types, where the right and bottom edges lie outside the
 * rectangle, along with their conversions to and from Qt types.
 */
#include "platform/Geometry.h"

#include <gtest/gtest.h>

TEST(Geometry, PtInRectExcludesRightAndBottomEdges) {
    // Covers x from 10 to 29 and y from 20 to 39.
    const CRect r(10, 20, 30, 40);
    struct Case {
        CPoint p;
        bool inside;
    } cases[] = {
        {{10, 20}, true}, {{29, 39}, true},  {{30, 20}, false}, {{10, 40}, false},
        {{9, 25}, false}, {{15, 19}, false}, {{20, 30}, true},  {{30, 40}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.PtInRect(c.p), c.inside) << c.p.x << "," << c.p.y;
    // Even a point between the swapped edges is outside.
    EXPECT_FALSE(CRect(30, 40, 10, 20).PtInRect(CPoint(20, 30))) << "an inverted rectangle holds no point";
}

TEST(Geometry, SizeEmptinessAndCentre) {
    const CRect r(10, 20, 30, 50);
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 30);
    EXPECT_EQ(r.Size(), CSize(20, 30));
    EXPECT_EQ(r.TopLeft(), CPoint(10, 20));
    EXPECT_EQ(r.BottomRight(), CPoint(30, 50));
    EXPECT_EQ(r.CenterPoint(), CPoint(20, 35));
    // (-3+0)/2 is -1.5, which truncates to -1.
    EXPECT_EQ(CRect(-3, -3, 0, 0).CenterPoint(), CPoint(-1, -1)) << "division truncates toward zero";

    struct Case {
        CRect r;
        bool empty;
        bool null;
    } cases[] = {
        {{0, 0, 0, 0}, true, true},  {{5, 5, 5, 9}, true, false},  {{5, 5, 9, 5}, true, false},
        {{9, 0, 5, 4}, true, false}, {{0, 0, 1, 1}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.r.IsRectEmpty(), c.empty) << c.r.left << "," << c.r.top << "," << c.r.right << "," << c.r.bottom;
        EXPECT_EQ(c.r.IsRectNull(), c.null);
    }
}

TEST(Geometry, NormalizeSwapsInvertedEdges) {
    CRect r(30, 40, 10, 20);
    r.NormalizeRect();
    EXPECT_EQ(r, CRect(10, 20, 30, 40));
    // Only top and bottom are swapped here, and left and right stay as they are.
    CRect half(10, 40, 30, 20);
    half.NormalizeRect();
    EXPECT_EQ(half, CRect(10, 20, 30, 40));
}

TEST(Geometry, IntersectAndUnion) {
    struct Case {
        CRect a, b;
        bool intersects;
        CRect intersection;
        bool unionNonEmpty;
        CRect unionRect;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, true, {5, 5, 10, 10}, true, {0, 0, 15, 15}},
        // Touching edges share no point: right and bottom are outside.
        {{0, 0, 10, 10}, {10, 0, 20, 10}, false, {0, 0, 0, 0}, true, {0, 0, 20, 10}},
        {{0, 0, 10, 10}, {20, 20, 30, 30}, false, {0, 0, 0, 0}, true, {0, 0, 30, 30}},
        // An empty rectangle takes no part in a union, wherever it lies.
        {{0, 0, 10, 10}, {50, 50, 50, 60}, false, {0, 0, 0, 0}, true, {0, 0, 10, 10}},
        {{50, 50, 40, 60}, {1, 2, 3, 4}, false, {0, 0, 0, 0}, true, {1, 2, 3, 4}},
        {{5, 5, 5, 5}, {7, 7, 7, 9}, false, {0, 0, 0, 0}, false, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // r starts non-zero, so the test sees a failed intersection reset it to all zeros.
        CRect r(1, 1, 2, 2);
        EXPECT_EQ(r.IntersectRect(c.a, c.b), c.intersects);
        EXPECT_EQ(r, c.intersection);
        CRect u(1, 1, 2, 2);
        // An empty input is dropped from the union. When both are empty the result is all zeros
        // and UnionRect returns false.
        EXPECT_EQ(u.UnionRect(c.a, c.b), c.unionNonEmpty);
        EXPECT_EQ(u, c.unionRect);
    }
}

TEST(Geometry, InflateDeflateAndOffset) {
    CRect r(10, 10, 20, 20);
    // Each side moves out: the left by 2 to 8, the top by 3 to 7, the right to 22 and the bottom
    // to 23.
    r.InflateRect(2, 3);
    EXPECT_EQ(r, CRect(8, 7, 22, 23));
    r.DeflateRect(CSize(2, 3));
    EXPECT_EQ(r, CRect(10, 10, 20, 20));
    // The four-value form moves the left, top, right and bottom by their own amounts.
    r.InflateRect(1, 2, 3, 4);
    EXPECT_EQ(r, CRect(9, 8, 23, 24));
    r.DeflateRect(1, 2, 3, 4);
    r.OffsetRect(5, -5);
    EXPECT_EQ(r, CRect(15, 5, 25, 15));
    // Adding a point or subtracting a size moves all four edges together.
    r += CPoint(1, 1);
    EXPECT_EQ(r, CRect(16, 6, 26, 16));
    r -= CSize(16, 6);
    EXPECT_EQ(r, CRect(0, 0, 10, 10));
    EXPECT_EQ(r.Width(), 10) << "offsetting keeps the size";
}

TEST(Geometry, QtConversionsKeepTheExclusiveEdges) {
    const CRect r(10, 20, 30, 50);
    const QRect q = r.ToQRect();
    EXPECT_EQ(q.x(), 10);
    EXPECT_EQ(q.y(), 20);
    EXPECT_EQ(q.width(), 20);
    EXPECT_EQ(q.height(), 30);
    // QRect::right is x+width-1, which is 29 here, while CRect keeps 30 as an outside edge.
    EXPECT_EQ(q.right(), 29) << "QRect counts its right edge inside";
    EXPECT_EQ(CRect(q), r);
    EXPECT_EQ(CRect(QRect(0, 0, 1, 1)), CRect(0, 0, 1, 1));
    // A zero-size CRect becomes an empty QRect.
    EXPECT_TRUE(CRect(5, 5, 5, 5).ToQRect().isEmpty());
    EXPECT_EQ(CPoint(QPoint(3, -4)), CPoint(3, -4));
    EXPECT_EQ(CPoint(3, -4).ToQPoint(), QPoint(3, -4));
    EXPECT_EQ(CSize(QSize(7, 8)).ToQSize(), QSize(7, 8));
    // A point and a size give right 1+3=4 and bottom 2+4=6.
    EXPECT_EQ(CRect(CPoint(1, 2), CSize(3, 4)), CRect(1, 2, 4, 6));
}

TEST(Geometry, PointArithmetic) {
    CPoint p(1, 2);
    p += CPoint(10, 20);
    EXPECT_EQ(p, CPoint(11, 22));
    p -= CPoint(1, 2);
    EXPECT_EQ(p, CPoint(10, 20));
    EXPECT_EQ(CPoint(1, 1) + CPoint(2, 3), CPoint(3, 4));
    EXPECT_EQ(CPoint(1, 1) - CPoint(2, 3), CPoint(-1, -2));
    EXPECT_NE(CPoint(1, 1), CPoint(1, 2));
}
