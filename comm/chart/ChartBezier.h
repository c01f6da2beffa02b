#pragma once
#include "comm/chart/SChartXYPoint.h"

#include <vector>

// The cubic Bezier curve through every knot K0 ... KS, as the point list K0, P0, Q0, K1, P1, Q1, ..., KS: the
// first control points P solve, for X and Y apart, 2 P0 + P1 = K0 + 2 K1, P(i-1) + 4 Pi + P(i+1) = 4 Ki +
// 2 K(i+1) and P(S-2) + 2 P(S-1) = 3 K(S-1) (2 P0 = 3 K0 for one segment); the second ones are
// Qi = 2 K(i+1) - P(i+1), and Q(S-1) = (KS + P(S-1)) / 2. Fewer than two knots give no curve.
std::vector<SChartXYPoint> BezierPolyline(const std::vector<SChartXYPoint>& knots);
