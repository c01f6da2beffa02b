#pragma once

// One point of a line series.
struct SChartXYPoint {
    double X = 0.0;
    double Y = 0.0;

    friend bool operator==(const SChartXYPoint&, const SChartXYPoint&) = default;
};
