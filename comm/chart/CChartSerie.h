#pragma once
#include "platform/ColorRef.h"
#include "platform/Geometry.h"

#include <QString>

class CChartAxis;
class CChartCtrl;
class CDC;

// What the chart knows of a series: its two axes, name, colours, drawing rectangle and id, and the operations
// it draws, measures and hit-tests with. A series takes as its id the number of series alive in its chart when
// it is made, so series that are only ever removed all together are numbered 0, 1, 2 ... again.
class CChartSerie {
public:
    static constexpr COLORREF kDefaultShadowColour = 0x969696;
    static constexpr int kDefaultShadowDepth = 2;

    explicit CChartSerie(CChartCtrl* chart);
    // Unregisters from both axes and gives its id back.
    virtual ~CChartSerie();
    CChartSerie(const CChartSerie&) = delete;
    CChartSerie& operator=(const CChartSerie&) = delete;

    virtual unsigned PointCount() const = 0;
    virtual CPoint PointToPixel(unsigned index) const = 0;
    virtual bool GetYBounds(double& low, double& high) const = 0;
    virtual bool GetXBounds(double& low, double& high) const = 0;
    virtual bool GetVisibleXBounds(double& low, double& high) const = 0;
    virtual bool GetVisibleYBounds(double& low, double& high) const = 0;
    virtual bool HitTest(const CPoint& point, int& index) const = 0;
    virtual bool GetVisibleIndexRange(unsigned& first, unsigned& last) const = 0;
    virtual void DrawLegendSample(CDC& dc, const CRect& rect) const = 0;
    virtual void DrawNewSegments(CDC& dc) = 0;
    virtual void DrawAll(CDC& dc) = 0;
    virtual void DrawPointLabels(CDC& dc) = 0;
    virtual bool OnMouseEvent(int event, const CPoint& point) = 0;

    CChartCtrl* GetChart() const { return m_chart; }
    CChartAxis* GetHorizontalAxis() const { return m_horizontalAxis; }
    CChartAxis* GetVerticalAxis() const { return m_verticalAxis; }
    void SetHorizontalAxis(CChartAxis* axis) { m_horizontalAxis = axis; }
    void SetVerticalAxis(CChartAxis* axis) { m_verticalAxis = axis; }
    QString GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    bool HasShadow() const { return m_shadow; }
    void SetShadow(bool shadow) { m_shadow = shadow; }
    COLORREF GetColour() const { return m_colour; }
    void SetColour(COLORREF colour) { m_colour = colour; }
    COLORREF GetShadowColour() const { return m_shadowColour; }
    void SetShadowColour(COLORREF colour) { m_shadowColour = colour; }
    int GetShadowDepth() const { return m_shadowDepth; }
    void SetShadowDepth(int depth) { m_shadowDepth = depth; }
    const CRect& GetDrawingRect() const { return m_drawingRect; }
    void SetDrawingRect(const CRect& rect) { m_drawingRect = rect; }
    unsigned GetSerieId() const { return m_id; }
    bool TellsClicks() const { return m_tellClicks; }
    bool TellsMoves() const { return m_tellMoves; }
    void SetTellMouse(bool clicks, bool moves) {
        m_tellClicks = clicks;
        m_tellMoves = moves;
    }

private:
    CChartCtrl* m_chart;
    CChartAxis* m_verticalAxis = nullptr;
    CChartAxis* m_horizontalAxis = nullptr;
    QString m_name;
    bool m_visible = true;
    bool m_shadow = false;
    COLORREF m_colour = 0;
    COLORREF m_shadowColour = kDefaultShadowColour;
    int m_shadowDepth = kDefaultShadowDepth;
    CRect m_drawingRect;
    unsigned m_id;
    bool m_tellClicks = true;
    bool m_tellMoves = false;
};
