#pragma once
#include "ladder/CDrawObj.h"

#include <QString>

// One shape of a node symbol: rectangle, rounded rectangle, ellipse, line, arc or text, in layout units of
// the symbol cell. Drawn by CDrawRectModel.
class CDrawRect : public CDrawObj {
public:
    enum Shape { Rectangle = 0, RoundRectangle = 1, Ellipse = 2, Line = 3, Arc = 4, Text = 5 };

    explicit CDrawRect(const CRect& rect) : CDrawObj(rect) {}

    const CVisualModel* GetModel() const override;

    int GetShape() const { return m_shape; }
    void SetShape(int shape) { m_shape = shape; }
    const CPoint& GetCorner() const { return m_corner; }
    void SetCorner(const CPoint& corner) { m_corner = corner; }
    // The arc's radial end points, in layout units.
    void SetArcPoints(const CPoint& start, const CPoint& end);
    const CPoint& GetArcStart() const { return m_arcStart; }
    const CPoint& GetArcEnd() const { return m_arcEnd; }
    // The arc points scaled like the display rectangle.
    const CPoint& GetScaledArcStart() const { return m_scaledArcStart; }
    const CPoint& GetScaledArcEnd() const { return m_scaledArcEnd; }
    void SetScaledArcPoints(const CPoint& start, const CPoint& end);
    const QString& GetText() const { return m_text; }
    void SetText(const QString& text) { m_text = text; }
    unsigned GetTextFormat() const { return m_textFormat; }
    void SetTextFormat(unsigned format) { m_textFormat = format; }

private:
    int m_shape = Rectangle;
    CPoint m_corner{16, 16};
    CPoint m_arcStart;
    CPoint m_arcEnd;
    CPoint m_scaledArcStart;
    CPoint m_scaledArcEnd;
    QString m_text;
    unsigned m_textFormat = TextFormat::Center;
};
