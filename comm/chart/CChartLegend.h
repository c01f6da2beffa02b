#pragma once
#include "platform/ColorRef.h"
#include "platform/Geometry.h"

#include <QFont>
#include <QString>
#include <vector>

class CChartCtrl;
class CChartSerie;
class CDC;

// The legend: a box listing the visible series that have a name, each with a sample of its line, docked on one
// side of the plotting area or at a position of its own. Without such series it takes no space and draws
// nothing.
class CChartLegend {
public:
    enum DockSide { DockRight = 0, DockLeft = 1, DockTop = 2, DockBottom = 3 };
    static constexpr COLORREF kDefaultShadowColour = 0x808080;

    explicit CChartLegend(CChartCtrl* chart);
    virtual ~CChartLegend() = default;

    // The legend's rectangle for the chart rectangle; empty when hidden or without entries.
    void ComputeLegendRect(CDC& dc, const CRect& chartRect);
    // Computes the rectangle and, when docked, moves the chart rectangle's edge on that side 2 pixels clear of it.
    void ReserveLegendSpace(CDC& dc, CRect& chartRect);
    void DrawLegend(CDC& dc);
    const CRect& GetRect() const { return m_rect; }

    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    void SetFont(const QString& face, int size);
    void DockLegend(int side);
    // Leaves the side and stands with its top-left corner at the point.
    void UndockLegend(const CPoint& position);
    void SetTransparent(bool transparent) { m_transparent = transparent; }
    void SetHorizontalLayout(bool horizontal) { m_horizontalLayout = horizontal; }
    void SetShadow(bool shadow, int depth);
    void SetBackgroundColour(COLORREF colour) { m_backgroundColour = colour; }
    void SetShadowColour(COLORREF colour) { m_shadowColour = colour; }

private:
    std::vector<const CChartSerie*> Entries() const;
    QFont Font() const;

    CChartCtrl* m_chart;
    CRect m_rect;
    QString m_fontFace = QStringLiteral("Times New Roman");
    int m_fontSize = 100;
    bool m_docked = true;
    int m_side = DockRight;
    CPoint m_position;
    bool m_visible = false;
    bool m_transparent = false;
    bool m_horizontalLayout = false;
    bool m_shadow = true;
    int m_shadowDepth = 3;
    COLORREF m_backgroundColour = 0xFFFFFF;
    COLORREF m_shadowColour = kDefaultShadowColour;
    int m_sampleWidth = 16;
    int m_entryHeight = 16;
};
