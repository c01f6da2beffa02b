#pragma once
#include "platform/ColorRef.h"
#include "platform/Geometry.h"

#include <QFont>
#include <QString>
#include <QTransform>

class QPainter;
class TextMeasurer;

// Text formats of CDC::DrawText, with the numbers stored in data.
namespace TextFormat {
constexpr unsigned Left = 0x0;
constexpr unsigned Center = 0x1;
constexpr unsigned Right = 0x2;
constexpr unsigned WordBreak = 0x10;
// The text may reach past the rectangle.
constexpr unsigned NoClip = 0x100;
constexpr unsigned CalcRect = 0x400;
// Like a multi-line edit control: a line that does not fit in the rectangle completely is not drawn.
constexpr unsigned EditControl = 0x2000;
} // namespace TextFormat

namespace PenStyle {
constexpr unsigned Solid = 0;
constexpr unsigned Dash = 1;
constexpr unsigned Dot = 2;
constexpr unsigned Null = 5;
// The outline of a closed figure lies inside its rectangle, whatever the pen's width.
constexpr unsigned InsideFrame = 6;
} // namespace PenStyle

namespace BrushStyle {
constexpr unsigned Solid = 0;
constexpr unsigned Null = 1;
} // namespace BrushStyle

enum class BkMode { Transparent = 1, Opaque = 2 };

// A pen record. The width is a point; strokes use its x.
struct LOGPEN {
    unsigned style = PenStyle::Solid;
    CPoint width{1, 0};
    COLORREF color = 0;

    friend bool operator==(const LOGPEN&, const LOGPEN&) = default;
};

// A brush record; only solid and null brushes are drawn.
struct LOGBRUSH {
    unsigned style = BrushStyle::Solid;
    COLORREF color = 0xFFFFFF;
    quint32 hatch = 0;

    friend bool operator==(const LOGBRUSH&, const LOGBRUSH&) = default;
};

// A device context over a QPainter: logical coordinates with a window origin, the selected font, pen,
// brush, text and background colours, and the drawing calls of the ladder editor with their pixel rules
// (right and bottom edges exclusive, line ends excluded, inside-frame outlines). Text is placed with the
// measurer, so layout and drawing agree even under fixed test metrics. Without a painter it only measures.
class CDC {
public:
    CDC(QPainter* painter, const TextMeasurer& measurer, bool printing = false);
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    QPainter* GetPainter() const { return m_painter; }
    const TextMeasurer& GetMeasurer() const { return m_measurer; }
    bool IsPrinting() const { return m_printing; }

    // The stock font of dialogs and views, with a fixed pixel size so drawings do not depend on the screen.
    static QFont DefaultGuiFont();
    // A font asked for by its cell height, as a positive font height asks: the largest pixel size whose line
    // (ascent + descent) fits in `cellHeight`, so a text box of that height shows its line.
    static QFont FontOfCellHeight(const QString& family, int cellHeight, int weight);

    // Each selector answers what was selected before, so callers can restore it.
    QFont SelectFont(const QFont& font);
    const QFont& GetFont() const { return m_font; }
    LOGPEN SelectPen(const LOGPEN& pen);
    LOGBRUSH SelectBrush(const LOGBRUSH& brush);
    static LOGPEN NullPen() { return LOGPEN{PenStyle::Null, {0, 0}, 0}; }
    static LOGBRUSH NullBrush() { return LOGBRUSH{BrushStyle::Null, 0, 0}; }
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_bkColor; }
    BkMode SetBkMode(BkMode mode);

    // The logical point that maps to the device's top-left corner.
    CPoint SetWindowOrg(const CPoint& origin);
    CPoint OffsetWindowOrg(int dx, int dy);
    CPoint GetWindowOrg() const { return m_origin; }
    // The visible part of the device in logical coordinates: the painter's clip, or the whole device.
    CRect GetClipBox() const;

    CSize GetTextExtent(const QString& text) const;
    // Draws the text in the rectangle (clipped to it unless NoClip) with TextFormat flags and answers the text's
    // height.
    // With CalcRect nothing is drawn and the rectangle's right and bottom become those of the text.
    int DrawText(const QString& text, CRect& rect, unsigned format);

    void FillSolidRect(const CRect& rect, COLORREF color);
    // Closed figures: filled with the brush, outlined with the pen.
    void Rectangle(const CRect& rect);
    void RoundRect(const CRect& rect, const CPoint& corner);
    void Ellipse(const CRect& rect);
    // The outline of the rectangle's ellipse, counter-clockwise from the ray through `start` to the ray
    // through `end`.
    void Arc(const CRect& rect, const CPoint& start, const CPoint& end);
    CPoint MoveTo(const CPoint& point);
    // A line from the current position to the point, which is not drawn; the point becomes the position.
    void LineTo(const CPoint& point);
    // A dotted frame inverted on the device: drawing it twice restores what was there.
    void DrawFocusRect(const CRect& rect);

protected:
    // Takes a painter; its current transform maps the window origin (0, 0).
    void AttachPainter(QPainter* painter);

private:
    void ApplyOrigin();
    bool HasPen() const { return m_pen.style != PenStyle::Null; }
    bool HasBrush() const { return m_brush.style != BrushStyle::Null; }
    int PenWidth() const;
    // The rectangle a closed figure's outline runs through, in floating-point painter coordinates.
    QRectF OutlineRect(const CRect& rect) const;
    void PreparePainter(bool fill) const;
    // Null clip: not clipped.
    void DrawTextLine(const QString& line, int x, int y, const CRect* clip);

    QPainter* m_painter;
    const TextMeasurer& m_measurer;
    bool m_printing;
    QTransform m_base;
    CPoint m_origin;
    CPoint m_position;
    QFont m_font;
    LOGPEN m_pen;
    LOGBRUSH m_brush;
    COLORREF m_textColor = 0;
    COLORREF m_bkColor = 0xFFFFFF;
    BkMode m_bkMode = BkMode::Opaque;
};
