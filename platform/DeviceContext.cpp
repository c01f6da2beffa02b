/*
 * Implements the device context. Each selector swaps one field and returns the old value. The
 * window origin is folded into the painter's world transform, on top of the transform captured
 * when the painter is attached. Every drawing call returns early when no painter is attached or
 * the figure is empty. Text is measured and placed through the measurer, so measured widths match
 * drawn positions. Solid rectangle outlines and straight solid lines are filled integer bands;
 * dashed, dotted, curved and slanted strokes go through a QPainter pen set up by PreparePainter
 * between save and restore.
 */
#include "platform/DeviceContext.h"

#include "platform/ProjectArena.h"
#include "platform/TextMeasurer.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygon>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

// Angle of a point around a centre in degrees, counter-clockwise on the screen (y grows downwards).
double ScreenAngle(const QPointF& centre, const CPoint& p) {
    // Negating the y difference flips screen y, so angles grow counter-clockwise: with centre (0,
    // 0), the point (0, -10) gives atan2(10, 0), which is 90 degrees, straight up.
    return std::atan2(-(p.y - centre.y()), p.x - centre.x()) * 180.0 / std::numbers::pi;
}

} // namespace

CDC::CDC(QPainter* painter, const TextMeasurer& measurer, bool printing)
    : m_painter(nullptr), m_measurer(measurer), m_printing(printing), m_font(DefaultGuiFont()) {
    // m_painter starts null, so AttachPainter is the one place that sets it and captures the base
    // transform; a null painter leaves a context that only measures.
    if (painter)
        AttachPainter(painter);
}

// One stock font that every copy shares, as the system's stock object is: each text of a ladder program holds
// a copy, and shared copies measure without looking up the font again. Never destroyed, so no copy outlives it.
QFont CDC::DefaultGuiFont() {
    // Allocated on the first call and never deleted, so every returned copy can share its data for
    // the life of the program.
    static const QFont* const stock = [] {
        auto* font = new QFont(QStringLiteral("Noto Sans CJK SC"));
        font->setPixelSize(12);
        // Plain pixels in one colour, as the drawing code of the editor expects of its text, each glyph at a
        // whole-pixel advance: with fractional advances the plain glyphs of neighbours touch ("M2").
        font->setStyleStrategy(QFont::NoAntialias);
        font->setHintingPreference(QFont::PreferFullHinting);
        return font;
    }();
    return *stock;
}

QFont CDC::FontOfCellHeight(const QString& family, int cellHeight, int weight) {
    // The font and what Qt keeps of it serve the program, not the document drawn.
    const ProjectArena::Scope outside(nullptr);
    QFont font(family);
    font.setWeight(QFont::Weight(weight));
    // Tries sizes from cellHeight down to 2 and keeps the first whose line height fits. For
    // example, if size 16 reports height 19 and size 13 reports 16, a cell of 16 stops at 13. A
    // cellHeight of 1 or less skips the loop and gets size 1.
    for (int pixels = std::max(1, cellHeight); pixels > 1; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).height() <= cellHeight)
            return font;
    }
    font.setPixelSize(1);
    return font;
}

void CDC::AttachPainter(QPainter* painter) {
    m_painter = painter;
    // ApplyOrigin always builds from this captured base, so repeated SetWindowOrg calls replace
    // the translation instead of stacking it.
    m_base = painter->worldTransform();
    ApplyOrigin();
}

void CDC::ApplyOrigin() {
    if (m_painter)
        m_painter->setWorldTransform(QTransform::fromTranslate(-m_origin.x, -m_origin.y) * m_base);
}

QFont CDC::SelectFont(const QFont& font) {
    return std::exchange(m_font, font);
}

LOGPEN CDC::SelectPen(const LOGPEN& pen) {
    return std::exchange(m_pen, pen);
}

LOGBRUSH CDC::SelectBrush(const LOGBRUSH& brush) {
    return std::exchange(m_brush, brush);
}

COLORREF CDC::SetTextColor(COLORREF color) {
    return std::exchange(m_textColor, color);
}

COLORREF CDC::SetBkColor(COLORREF color) {
    return std::exchange(m_bkColor, color);
}

BkMode CDC::SetBkMode(BkMode mode) {
    return std::exchange(m_bkMode, mode);
}

CPoint CDC::SetWindowOrg(const CPoint& origin) {
    const CPoint previous = std::exchange(m_origin, origin);
    ApplyOrigin();
    return previous;
}

CPoint CDC::OffsetWindowOrg(int dx, int dy) {
    // Builds on the current origin and passes on SetWindowOrg's return, so the caller still gets
    // the previous origin.
    return SetWindowOrg(CPoint(m_origin.x + dx, m_origin.y + dy));
}

CRect CDC::GetClipBox() const {
    // Without a painter or a device there is nothing visible, so the result is the empty
    // rectangle.
    if (!m_painter || !m_painter->device())
        return CRect();
    if (m_painter->hasClipping())
        return CRect(m_painter->clipBoundingRect().toAlignedRect());
    const QPaintDevice* device = m_painter->device();
    const QRectF deviceRect(0, 0, device->width(), device->height());
    // The inverted world transform maps the device area back to logical units: with origin (100,
    // 50) and a 640x480 device, the result is (100, 50, 740, 530).
    return CRect(m_painter->worldTransform().inverted().mapRect(deviceRect).toAlignedRect());
}

CSize CDC::GetTextExtent(const QString& text) const {
    return m_measurer.TextSize(m_font, text);
}

int CDC::DrawText(const QString& text, CRect& rect, unsigned format) {
    // Measuring one line needs no list of lines; layouts measure every operand this way.
    const bool oneLine = !text.contains(u'\n') && !text.contains(u'\r');
    // Shortcut for one-line measuring: the height is one line, and empty text gets width 0 without
    // asking the measurer.
    if ((format & TextFormat::CalcRect) && !(format & TextFormat::WordBreak) && oneLine) {
        const int lineHeight = m_measurer.LineHeight(m_font);
        rect.right = rect.left + (text.isEmpty() ? 0 : m_measurer.TextSize(m_font, text).cx);
        rect.bottom = rect.top + lineHeight;
        return lineHeight;
    }
    // WordBreak wraps to the rectangle's width; otherwise lines break only at the text's own line
    // breaks.
    const QStringList lines = (format & TextFormat::WordBreak) ? m_measurer.WrapLines(m_font, text, rect.Width())
                                                               : TextMeasurer::SplitLines(text);
    const int lineHeight = m_measurer.LineHeight(m_font);
    // Every line counts in the height, even ones EditControl later skips: three lines of 14 pixels
    // give 42.
    const int height = static_cast<int>(lines.size()) * lineHeight;
    if (format & TextFormat::CalcRect) {
        rect.right = rect.left + m_measurer.WidestLine(m_font, lines);
        rect.bottom = rect.top + height;
        return height;
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int y = rect.top + static_cast<int>(i) * lineHeight;
        // Lines go downwards, so once one line overruns the bottom, every later one would too.
        if ((format & TextFormat::EditControl) && y + lineHeight > rect.bottom)
            break;
        const int width = m_measurer.TextSize(m_font, lines[i]).cx;
        int x = rect.left;
        // Integer halving: a 37-pixel line in a 100-pixel rectangle starts 31 pixels in. Text
        // wider than the rectangle gets a negative offset and starts left of it.
        if (format & TextFormat::Center)
            x += (rect.Width() - width) / 2;
        else if (format & TextFormat::Right)
            x = rect.right - width;
        DrawTextLine(lines[i], x, y, (format & TextFormat::NoClip) ? nullptr : &rect);
    }
    return height;
}

void CDC::DrawTextLine(const QString& line, int x, int y, const CRect* clip) {
    if (!m_painter || line.isEmpty())
        return;
    // save and restore keep this call's clip, font and pen out of the painter state that later
    // calls see.
    m_painter->save();
    if (clip)
        m_painter->setClipRect(clip->ToQRect(), Qt::IntersectClip);
    const CSize extent = m_measurer.TextSize(m_font, line);
    // The opaque background covers the measured extent of this line only, not the whole rectangle.
    if (m_bkMode == BkMode::Opaque)
        m_painter->fillRect(QRect(x, y, extent.cx, extent.cy), ColorRef::ToQColor(m_bkColor));
    m_painter->setFont(m_font);
    m_painter->setPen(ColorRef::ToQColor(m_textColor));
    // drawText places the baseline, so adding the ascent puts the top of the line at y.
    m_painter->drawText(QPoint(x, y + QFontMetrics(m_font).ascent()), line);
    m_painter->restore();
}

void CDC::FillSolidRect(const CRect& rect, COLORREF color) {
    if (m_painter && !rect.IsRectEmpty())
        m_painter->fillRect(rect.ToQRect(), ColorRef::ToQColor(color));
}

int CDC::PenWidth() const {
    // A pen width of 0 or less still strokes one pixel.
    return std::max(1, m_pen.width.x);
}

QRectF CDC::OutlineRect(const CRect& rect) const {
    // An inside-frame pen is stroked centred on a path inset by half its width, so it stays
    // inside: width 4 on (0,0,20,10) gives the path (2, 2, 16 x 6).
    if (m_pen.style == PenStyle::InsideFrame) {
        const double half = PenWidth() / 2.0;
        return QRectF(rect.left + half, rect.top + half, rect.Width() - 2 * half, rect.Height() - 2 * half);
    }
    // Half-pixel offsets put a one-pixel stroke on the centres of the outermost pixels inside:
    // (0,0,20,10) becomes (0.5, 0.5, 19 x 9), so the right stroke runs through column 19.
    return QRectF(rect.left + 0.5, rect.top + 0.5, rect.Width() - 1, rect.Height() - 1);
}

void CDC::PreparePainter(bool fill) const {
    // Without antialiasing, strokes cover whole pixels, as the band drawing in Rectangle and
    // LineTo does.
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    if (HasPen()) {
        QPen pen(ColorRef::ToQColor(m_pen.color), PenWidth(), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        if (m_pen.style == PenStyle::Dot)
            pen.setDashPattern({1, 1});
        else if (m_pen.style == PenStyle::Dash)
            pen.setDashPattern({18, 6});
        m_painter->setPen(pen);
    } else {
        m_painter->setPen(Qt::NoPen);
    }
    // A brush is set only when the caller fills and a brush is selected; arcs and lines pass
    // false.
    m_painter->setBrush(fill && HasBrush() ? QBrush(ColorRef::ToQColor(m_brush.color)) : QBrush(Qt::NoBrush));
}

void CDC::Rectangle(const CRect& rect) {
    if (!m_painter || rect.IsRectEmpty())
        return;
    // The brush fills the whole rectangle first, and the outline is then painted over its edge.
    if (HasBrush())
        m_painter->fillRect(rect.ToQRect(), ColorRef::ToQColor(m_brush.color));
    if (!HasPen())
        return;
    const int w = PenWidth();
    if (m_pen.style == PenStyle::Dot || m_pen.style == PenStyle::Dash) {
        m_painter->save();
        PreparePainter(false);
        m_painter->drawRect(OutlineRect(rect));
        m_painter->restore();
        return;
    }
    // Solid outlines are filled bands: inside the rectangle for an inside-frame pen, centred on its edge
    // otherwise.
    CRect outer = rect;
    if (m_pen.style != PenStyle::InsideFrame)
        outer.InflateRect(w / 2, w / 2, (w - 1) / 2, (w - 1) / 2);
    const QColor color = ColorRef::ToQColor(m_pen.color);
    // Bands are clamped to the outer size, so a rectangle thinner than the pen is filled solid
    // rather than overdrawn.
    const int bandX = std::min(w, outer.Width());
    const int bandY = std::min(w, outer.Height());
    m_painter->fillRect(QRect(outer.left, outer.top, outer.Width(), bandY), color);
    m_painter->fillRect(QRect(outer.left, outer.bottom - bandY, outer.Width(), bandY), color);
    m_painter->fillRect(QRect(outer.left, outer.top, bandX, outer.Height()), color);
    m_painter->fillRect(QRect(outer.right - bandX, outer.top, bandX, outer.Height()), color);
}

void CDC::RoundRect(const CRect& rect, const CPoint& corner) {
    if (!m_painter || rect.IsRectEmpty())
        return;
    m_painter->save();
    PreparePainter(true);
    // The corner point gives the corner ellipse's width and height; Qt takes radii, hence the
    // halving.
    m_painter->drawRoundedRect(OutlineRect(rect), corner.x / 2.0, corner.y / 2.0);
    m_painter->restore();
}

void CDC::Ellipse(const CRect& rect) {
    if (!m_painter || rect.IsRectEmpty())
        return;
    m_painter->save();
    PreparePainter(true);
    m_painter->drawEllipse(OutlineRect(rect));
    m_painter->restore();
}

void CDC::Arc(const CRect& rect, const CPoint& start, const CPoint& end) {
    if (!m_painter || rect.IsRectEmpty() || !HasPen())
        return;
    const QPointF centre((rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0);
    const double from = ScreenAngle(centre, start);
    double span = ScreenAngle(centre, end) - from;
    // The span is always positive, so the arc runs counter-clockwise. Start 90 and end 0 give -90,
    // which becomes 270; equal rays give a full 360.
    if (span <= 0)
        span += 360;
    m_painter->save();
    PreparePainter(false);
    // Qt measures arc angles in sixteenths of a degree.
    m_painter->drawArc(OutlineRect(rect), qRound(from * 16), qRound(span * 16));
    m_painter->restore();
}

CPoint CDC::MoveTo(const CPoint& point) {
    return std::exchange(m_position, point);
}

void CDC::LineTo(const CPoint& point) {
    // The position moves to the point even when nothing is drawn below.
    const CPoint from = MoveTo(point);
    if (!m_painter || !HasPen() || from == point)
        return;
    const int w = PenWidth();
    const bool solid = m_pen.style != PenStyle::Dot && m_pen.style != PenStyle::Dash;
    const QColor color = ColorRef::ToQColor(m_pen.color);
    // Straight solid lines are exact bands: the end point is left out and the width centred on the line.
    if (solid && from.y == point.y) {
        // A leftward line starts one past the end point, so the end is excluded and the start
        // included: from x = 10 to 4, it covers pixels 5 to 10. The band starts w/2 above the
        // line, so w = 3 covers y - 1 to y + 1.
        const int first = from.x < point.x ? from.x : point.x + 1;
        m_painter->fillRect(QRect(first, from.y - w / 2, std::abs(point.x - from.x), w), color);
        return;
    }
    if (solid && from.x == point.x) {
        const int first = from.y < point.y ? from.y : point.y + 1;
        m_painter->fillRect(QRect(from.x - w / 2, first, w, std::abs(point.y - from.y)), color);
        return;
    }
    m_painter->save();
    PreparePainter(false);
    // Half-pixel offsets run the stroke through pixel centres, matching OutlineRect.
    m_painter->drawLine(QPointF(from.x + 0.5, from.y + 0.5), QPointF(point.x + 0.5, point.y + 0.5));
    m_painter->restore();
}

void CDC::DrawFocusRect(const CRect& rect) {
    if (!m_painter || rect.IsRectEmpty())
        return;
    // Every pixel of the frame once, walking around it, so each second one can be inverted exactly once.
    QPolygon frame;
    // Walks the top row, then the right column down, the bottom row leftwards, and the left column
    // up. The guards stop a one-pixel-high or one-pixel-wide frame from walking the same pixels
    // twice. A 4x3 frame gives 4 + 2 + 3 + 1 = 10 points, each corner once.
    for (int x = rect.left; x < rect.right; ++x)
        frame << QPoint(x, rect.top);
    for (int y = rect.top + 1; y < rect.bottom; ++y)
        frame << QPoint(rect.right - 1, y);
    if (rect.bottom - 1 > rect.top)
        for (int x = rect.right - 2; x >= rect.left; --x)
            frame << QPoint(x, rect.bottom - 1);
    if (rect.right - 1 > rect.left)
        for (int y = rect.bottom - 2; y > rect.top; --y)
            frame << QPoint(rect.left, y);
    QPolygon dots;
    for (qsizetype i = 0; i < frame.size(); i += 2)
        dots << frame[i];
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    // XOR with white inverts each dot, so a second identical call restores the pixels.
    m_painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    m_painter->setPen(QPen(Qt::white, 1));
    m_painter->drawPoints(dots);
    m_painter->restore();
}
