#pragma once
#include "platform/Geometry.h"

class CChartAxis;
class CChartSerie;
class CDC;

// Mouse events as the chart reports them to its listeners and series.
namespace ChartMouseEvent {
constexpr int Move = 0;
constexpr int LeftUp = 1;
constexpr int LeftDown = 2;
constexpr int LeftDoubleClick = 3;
constexpr int RightUp = 4;
constexpr int RightDown = 5;
constexpr int RightDoubleClick = 6;
} // namespace ChartMouseEvent

// Told of mouse events on the chart's title, legend, axes and plotting area; the chart does not own it.
class ChartMouseListener {
public:
    virtual ~ChartMouseListener() = default;
    virtual void OnTitleEvent(int event, const CPoint& point) = 0;
    virtual void OnLegendEvent(int event, const CPoint& point) = 0;
    virtual void OnAxisEvent(int event, const CPoint& point, CChartAxis& axis) = 0;
    virtual void OnPlottingAreaEvent(int event, const CPoint& point) = 0;
};

// Told of mouse events on a series' line; the series does not own it.
class ChartSeriesMouseListener {
public:
    virtual ~ChartSeriesMouseListener() = default;
    // `pointIndex` is the point near the event or -1 on the line between two points.
    virtual void OnSeriesEvent(int event, const CPoint& point, CChartSerie& series, int pointIndex) = 0;
};

// Drawn over the chart after every paint and told of mouse moves and left-button presses and releases inside
// the plotting area; owned by the chart.
class ChartOverlay {
public:
    virtual ~ChartOverlay() = default;
    virtual void Draw(CDC& dc) = 0;
    virtual void OnMouseMove(const CPoint& point) = 0;
    virtual void OnLeftButtonDown(const CPoint& point) = 0;
    virtual void OnLeftButtonUp(const CPoint& point) = 0;
};

// A label drawn at one point of a series, clipped to the plotting area; owned by the series.
class ChartPointLabel {
public:
    virtual ~ChartPointLabel() = default;
    virtual void Draw(CDC& dc, const CPoint& pixel) = 0;
};
