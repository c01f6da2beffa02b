#pragma once
#include "comm/chart/SChartXYPoint.h"

#include <vector>

// The points of a series with the bounds of every point ever added, kept in arrival order or sorted by X or Y.
// Points with equal keys keep their arrival order. The storage doubles when full, from 1000 points.
class ChartPointArray {
public:
    enum Ordering { Unordered = 0, ByX = 1, ByY = 2 };
    static constexpr unsigned kInitialCapacity = 1000;

    ChartPointArray();

    void AddPoint(const SChartXYPoint& point);
    // Stores the ordering and sorts the points by the new key (equal keys in no particular order).
    void SetOrdering(int ordering);
    int GetOrdering() const { return m_ordering; }

    unsigned Count() const { return static_cast<unsigned>(m_points.size()); }
    unsigned Capacity() const { return static_cast<unsigned>(m_points.capacity()); }
    const SChartXYPoint& operator[](unsigned index) const { return m_points[index]; }
    const std::vector<SChartXYPoint>& Points() const { return m_points; }

    double XMin() const { return m_xMin; }
    double XMax() const { return m_xMax; }
    double YMin() const { return m_yMin; }
    double YMax() const { return m_yMax; }

private:
    double m_xMin = 0.0;
    double m_xMax = 0.0;
    double m_yMin = 0.0;
    double m_yMax = 0.0;
    std::vector<SChartXYPoint> m_points;
    int m_ordering = ByX;
};
