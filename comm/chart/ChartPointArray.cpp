/*
 * Stores series points with running X and Y bounds. AddPoint appends a point whose key is not
 * below the last key, and otherwise inserts it by binary search, so a sorted array stays sorted.
 * SetOrdering re-sorts the points already stored.
 */
#include "comm/chart/ChartPointArray.h"

#include <algorithm>

namespace {

double KeyOf(const SChartXYPoint& point, int ordering) {
    return ordering == ChartPointArray::ByY ? point.Y : point.X;
}

} // namespace

ChartPointArray::ChartPointArray() {
    m_points.reserve(kInitialCapacity);
}

void ChartPointArray::AddPoint(const SChartXYPoint& point) {
    // Doubling keeps a long recording linear.
    if (m_points.size() == m_points.capacity())
        m_points.reserve(m_points.capacity() * 2);
    // The first point sets all four bounds. Later points only widen them, and nothing here shrinks
    // them.
    if (m_points.empty()) {
        m_xMin = m_xMax = point.X;
        m_yMin = m_yMax = point.Y;
    } else {
        m_xMin = std::min(m_xMin, point.X);
        m_xMax = std::max(m_xMax, point.X);
        m_yMin = std::min(m_yMin, point.Y);
        m_yMax = std::max(m_yMax, point.Y);
    }
    const bool sorted = m_ordering == ByX || m_ordering == ByY;
    // Unordered arrays, and keys that arrive in order, take the constant-time append.
    if (!sorted || m_points.empty() || KeyOf(m_points.back(), m_ordering) <= KeyOf(point, m_ordering)) {
        m_points.push_back(point);
        return;
    }
    // Before the first point with a greater key: behind every point with an equal one.
    const double key = KeyOf(point, m_ordering);
    const auto place = std::upper_bound(m_points.begin(), m_points.end(), key,
                                        [this](double k, const SChartXYPoint& p) { return k < KeyOf(p, m_ordering); });
    m_points.insert(place, point);
}

void ChartPointArray::SetOrdering(int ordering) {
    m_ordering = ordering;
    if (ordering == ByX || ordering == ByY)
        std::sort(m_points.begin(), m_points.end(), [ordering](const SChartXYPoint& a, const SChartXYPoint& b) {
            return KeyOf(a, ordering) < KeyOf(b, ordering);
        });
}
