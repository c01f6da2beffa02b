#pragma once
#include "ladder/CVisualEntity.h"
#include "platform/DeviceContext.h"

// A drawing primitive of a node symbol: its pen, brush and text colour, and whether it is always drawn or only
// while online monitoring shows the node active. Never stored.
class CDrawObj : public CVisualEntity {
public:
    enum StateTag { Always = 0, WhenActive = 1 };

    explicit CDrawObj(const CRect& rect);

    virtual void SetLineColor(COLORREF color) { m_pen.color = color; }
    virtual void SetFillColor(COLORREF color) { m_brush.color = color; }
    virtual void SetTextColor(COLORREF color) { m_textColor = color; }

    int GetStateTag() const { return m_stateTag; }
    void SetStateTag(int tag) { m_stateTag = tag; }
    bool HasPen() const { return m_penFlag; }
    void SetPenFlag(bool on) { m_penFlag = on; }
    const LOGPEN& GetPen() const { return m_pen; }
    void SetPen(const LOGPEN& pen) { m_pen = pen; }
    bool HasBrush() const { return m_brushFlag; }
    void SetBrushFlag(bool on) { m_brushFlag = on; }
    const LOGBRUSH& GetBrush() const { return m_brush; }
    void SetBrush(const LOGBRUSH& brush) { m_brush = brush; }
    COLORREF GetTextColor() const { return m_textColor; }

private:
    int m_stateTag = Always;
    bool m_penFlag = true;
    LOGPEN m_pen{PenStyle::InsideFrame, {2, 1}, 0x00FFFF};
    bool m_brushFlag = true;
    COLORREF m_textColor = 0;
    LOGBRUSH m_brush{BrushStyle::Solid, 0xC0C0C0, 0};
};
