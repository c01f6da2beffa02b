#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>

// A point in 32-bit logical or device units, as the Windows POINT.
struct CPoint {
    int32_t x = 0;
    int32_t y = 0;

    constexpr CPoint() = default;
    constexpr CPoint(int32_t px, int32_t py) : x(px), y(py) {}
    explicit CPoint(const QPoint& p) : x(p.x()), y(p.y()) {}

    QPoint ToQPoint() const { return QPoint(x, y); }
    void Offset(int32_t dx, int32_t dy) {
        x += dx;
        y += dy;
    }

    friend constexpr bool operator==(const CPoint&, const CPoint&) = default;
    CPoint& operator+=(const CPoint& d) {
        Offset(d.x, d.y);
        return *this;
    }
    CPoint& operator-=(const CPoint& d) {
        Offset(-d.x, -d.y);
        return *this;
    }
    friend CPoint operator+(CPoint a, const CPoint& b) { return a += b; }
    friend CPoint operator-(CPoint a, const CPoint& b) { return a -= b; }
};

// An extent in 32-bit units, as the Windows SIZE.
struct CSize {
    int32_t cx = 0;
    int32_t cy = 0;

    constexpr CSize() = default;
    constexpr CSize(int32_t w, int32_t h) : cx(w), cy(h) {}
    explicit CSize(const QSize& s) : cx(s.width()), cy(s.height()) {}

    QSize ToQSize() const { return QSize(cx, cy); }

    friend constexpr bool operator==(const CSize&, const CSize&) = default;
    CSize& operator+=(const CSize& d) {
        cx += d.cx;
        cy += d.cy;
        return *this;
    }
    CSize& operator-=(const CSize& d) {
        cx -= d.cx;
        cy -= d.cy;
        return *this;
    }
};

// A rectangle with the Windows RECT rules: right and bottom lie outside it, so the width is right - left
// and a rectangle with width or height <= 0 is empty. QRect counts right and bottom inside; convert only
// through ToQRect and the QRect constructor.
struct CRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
    CRect(const CPoint& topLeft, const CSize& size)
        : left(topLeft.x), top(topLeft.y), right(topLeft.x + size.cx), bottom(topLeft.y + size.cy) {}
    CRect(const CPoint& topLeft, const CPoint& bottomRight)
        : left(topLeft.x), top(topLeft.y), right(bottomRight.x), bottom(bottomRight.y) {}
    explicit CRect(const QRect& r);

    QRect ToQRect() const;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    bool IsRectEmpty() const { return Width() <= 0 || Height() <= 0; }
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Left and top edges belong to the rectangle, right and bottom edges do not.
    bool PtInRect(const CPoint& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    void SetRect(int32_t l, int32_t t, int32_t r, int32_t b) { *this = CRect(l, t, r, b); }
    void SetRectEmpty() { *this = CRect(); }
    void NormalizeRect();

    void InflateRect(int32_t dx, int32_t dy) { InflateRect(dx, dy, dx, dy); }
    void InflateRect(const CSize& d) { InflateRect(d.cx, d.cy); }
    void InflateRect(int32_t l, int32_t t, int32_t r, int32_t b);
    void DeflateRect(int32_t dx, int32_t dy) { InflateRect(-dx, -dy); }
    void DeflateRect(const CSize& d) { InflateRect(-d.cx, -d.cy); }
    void DeflateRect(int32_t l, int32_t t, int32_t r, int32_t b) { InflateRect(-l, -t, -r, -b); }
    void OffsetRect(int32_t dx, int32_t dy);
    void OffsetRect(const CPoint& d) { OffsetRect(d.x, d.y); }
    void OffsetRect(const CSize& d) { OffsetRect(d.cx, d.cy); }

    // Both set this rectangle to the result and answer whether it is non-empty; an empty result is
    // stored as (0, 0, 0, 0). Empty inputs take no part in a union.
    bool IntersectRect(const CRect& a, const CRect& b);
    bool UnionRect(const CRect& a, const CRect& b);

    friend constexpr bool operator==(const CRect&, const CRect&) = default;
    CRect& operator+=(const CPoint& d) {
        OffsetRect(d);
        return *this;
    }
    CRect& operator+=(const CSize& d) {
        OffsetRect(d);
        return *this;
    }
    CRect& operator-=(const CPoint& d) {
        OffsetRect(-d.x, -d.y);
        return *this;
    }
    CRect& operator-=(const CSize& d) {
        OffsetRect(-d.cx, -d.cy);
        return *this;
    }
};
