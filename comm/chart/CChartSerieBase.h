#pragma once
#include "comm/chart/CChartSerie.h"
#include "comm/chart/ChartListeners.h"
#include "comm/chart/ChartPointArray.h"
#include "comm/chart/SChartXYPoint.h"

#include <map>
#include <memory>

template <class PointType> class CChartSerieBase;

// The point storage of a series of X/Y points: bounds, the range of points visible between the axes, point
// labels and the series' mouse listener.
template <> class CChartSerieBase<SChartXYPoint> : public CChartSerie {
public:
    explicit CChartSerieBase(CChartCtrl* chart);
    ~CChartSerieBase() override;

    unsigned PointCount() const override { return m_points.Count(); }
    CPoint PointToPixel(unsigned index) const override;
    bool GetYBounds(double& low, double& high) const override;
    bool GetXBounds(double& low, double& high) const override;
    bool GetVisibleXBounds(double& low, double& high) const override;
    bool GetVisibleYBounds(double& low, double& high) const override;
    // Ordered by X (or Y): from the first point beyond the horizontal (vertical) axis's minimum to the first
    // beyond its maximum, each the last point when there is none; every point when unordered.
    bool GetVisibleIndexRange(unsigned& first, unsigned& last) const override;
    void DrawPointLabels(CDC& dc) override;
    bool OnMouseEvent(int event, const CPoint& point) override;
    virtual void SetPointOrdering(int ordering) { m_points.SetOrdering(ordering); }

    // Adds the point, refits both axes under one redraw and draws the new line piece. A point with a
    // coordinate that is not a finite number is ignored: it would spoil the bounds and every conversion.
    void AppendPoint(double x, double y);
    const ChartPointArray& Points() const { return m_points; }
    void SetPointLabel(unsigned index, std::unique_ptr<ChartPointLabel> label);
    void SetMouseListener(ChartSeriesMouseListener* listener) { m_listener = listener; }
    unsigned GetLastDrawnIndex() const { return m_lastDrawnIndex; }

protected:
    bool HasAxes() const { return GetHorizontalAxis() && GetVerticalAxis(); }
    // A point of values in pixels of the two axes.
    CPoint PixelOf(const SChartXYPoint& point) const;

    // The index of the last point that the line has been drawn to.
    unsigned m_lastDrawnIndex = 0;

private:
    // The first index from lo to hi whose key is above the value, or hi when there is none.
    unsigned SearchKey(bool byY, double value, unsigned lo, unsigned hi) const;
    // Bounds of X (or Y) over the visible points but the last, for a series ordered by the other coordinate.
    bool VisibleBounds(bool ofX, double& low, double& high) const;

    ChartPointArray m_points;
    std::map<unsigned, std::unique_ptr<ChartPointLabel>> m_pointLabels;
    ChartSeriesMouseListener* m_listener = nullptr;
};
