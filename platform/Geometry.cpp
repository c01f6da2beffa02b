/*
 * Implements the out-of-line CRect members: conversion from and to QRect by width and height, and
 * in-place edits of the four edges that keep right and bottom exclusive.
 */
#include "platform/Geometry.h"

#include <algorithm>
#include <utility>

CRect::CRect(const QRect& r)
    : left(r.left()), top(r.top()), right(r.left() + r.width()), bottom(r.top() + r.height()) {}

QRect CRect::ToQRect() const {
    return QRect(QPoint(left, top), QSize(Width(), Height()));
}

void CRect::NormalizeRect() {
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

void CRect::InflateRect(int32_t l, int32_t t, int32_t r, int32_t b) {
    left -= l;
    top -= t;
    right += r;
    bottom += b;
}

void CRect::OffsetRect(int32_t dx, int32_t dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
}

bool CRect::IntersectRect(const CRect& a, const CRect& b) {
    CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom));
    // An empty or inverted input makes the result empty even when the overlap box of the other
    // edges would not be.
    if (a.IsRectEmpty() || b.IsRectEmpty() || r.IsRectEmpty()) {
        SetRectEmpty();
        return false;
    }
    *this = r;
    return true;
}

bool CRect::UnionRect(const CRect& a, const CRect& b) {
    if (a.IsRectEmpty() && b.IsRectEmpty()) {
        SetRectEmpty();
        return false;
    }
    // When only one input is empty, the other is copied unchanged, so the empty one cannot stretch
    // the union towards its own edges.
    if (a.IsRectEmpty()) {
        *this = b;
    } else if (b.IsRectEmpty()) {
        *this = a;
    } else {
        *this = CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                      std::max(a.bottom, b.bottom));
    }
    return true;
}
