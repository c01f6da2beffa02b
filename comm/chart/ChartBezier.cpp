/*
 * Builds a smooth cubic Bezier through the knots. BezierPolyline splits the knots into X and Y
 * lists, and FirstControlPoints solves the tridiagonal system for each list on its own. The second
 * control points are then derived from the first. The result gives, for each segment, its knot,
 * first control point and second control point, and ends on the last knot.
 */
#include "comm/chart/ChartBezier.h"

#include <cstddef>

namespace {

// One coordinate of the first control points, by forward elimination and back substitution.
std::vector<double> FirstControlPoints(const std::vector<double>& knots) {
    // BezierPolyline passes at least two knots, so segments is at least 1.
    const std::size_t segments = knots.size() - 1;
    if (segments == 1)
        return {1.5 * knots[0]};
    std::vector<double> superDiagonal(segments);
    std::vector<double> rhs(segments);
    for (std::size_t i = 0; i < segments; ++i) {
        const bool firstRow = i == 0;
        const bool lastRow = i == segments - 1;
        const double below = firstRow ? 0.0 : 1.0;
        const double diagonal = firstRow || lastRow ? 2.0 : 4.0;
        const double above = lastRow ? 0.0 : 1.0;
        double value = 0.0;
        if (firstRow)
            value = knots[0] + 2 * knots[1];
        else if (lastRow)
            value = 3 * knots[i];
        else
            value = 4 * knots[i] + 2 * knots[i + 1];
        // Forward elimination. Each pivot subtracts the previous row's normalised super-diagonal.
        // Example with knots 0, 1, 2: row 0 has pivot 2, super 0.5 and rhs 1; row 1 has pivot 1.5
        // and rhs (3 - 1) / 1.5 ≈ 1.333. Back substitution then gives P = 1/3 and 4/3.
        const double pivot = firstRow ? diagonal : diagonal - below * superDiagonal[i - 1];
        superDiagonal[i] = above / pivot;
        rhs[i] = firstRow ? value / pivot : (value - below * rhs[i - 1]) / pivot;
    }
    std::vector<double> controls(segments);
    controls[segments - 1] = rhs[segments - 1];
    // `i-- > 0` counts down from segments - 2 to 0 without the unsigned index wrapping.
    for (std::size_t i = segments - 1; i-- > 0;)
        controls[i] = rhs[i] - superDiagonal[i] * controls[i + 1];
    return controls;
}

} // namespace

std::vector<SChartXYPoint> BezierPolyline(const std::vector<SChartXYPoint>& knots) {
    if (knots.size() < 2)
        return {};
    const std::size_t segments = knots.size() - 1;
    std::vector<double> xs;
    std::vector<double> ys;
    xs.reserve(knots.size());
    ys.reserve(knots.size());
    for (const SChartXYPoint& knot : knots) {
        xs.push_back(knot.X);
        ys.push_back(knot.Y);
    }
    const std::vector<double> px = FirstControlPoints(xs);
    const std::vector<double> py = FirstControlPoints(ys);
    std::vector<SChartXYPoint> curve;
    curve.reserve(3 * segments + 1);
    for (std::size_t i = 0; i < segments; ++i) {
        const SChartXYPoint first{px[i], py[i]};
        // For inner segments, Q mirrors the next segment's P through the shared knot, which keeps
        // the tangent continuous. The last segment uses the midpoint of the end knot and its own
        // P.
        const SChartXYPoint second = i + 1 < segments
                                         ? SChartXYPoint{2 * xs[i + 1] - px[i + 1], 2 * ys[i + 1] - py[i + 1]}
                                         : SChartXYPoint{(xs[segments] + px[i]) / 2, (ys[segments] + py[i]) / 2};
        curve.push_back(knots[i]);
        curve.push_back(first);
        curve.push_back(second);
    }
    curve.push_back(knots.back());
    return curve;
}
