#pragma once
#include "comm/chart/CChartCtrl.h"
#include "comm/chart/CChartStandardAxis.h"
#include "platform/TextMeasurerFixed.h"

#include <memory>

// A chart with fixed text metrics (6 x 12 pixels a character), a bottom axis from 0 to 600 and a left axis from
// 0 to 200, both manual. At its default size of 643 x 233 the labels leave the plotting area (31, 12)-(631, 212):
// one pixel per unit, x = 31 + value and y = 212 - value.
class ChartBench {
public:
    static constexpr int kWidth = 643;
    static constexpr int kHeight = 233;
    static constexpr int kPlotLeft = 31;
    static constexpr int kPlotTop = 12;
    static constexpr int kPlotRight = 631;
    static constexpr int kPlotBottom = 212;

    explicit ChartBench(bool show = true) : chart(nullptr, std::make_unique<TextMeasurerFixed>(6, 12)) {
        chart.resize(kWidth, kHeight);
        left = chart.AddStandardAxis(CChartAxis::Left);
        bottom = chart.AddStandardAxis(CChartAxis::Bottom);
        left->SetRange(0, 200);
        bottom->SetRange(0, 600);
        if (show)
            chart.show();
        chart.Redraw();
    }

    static QPoint Pixel(double x, double y) {
        return QPoint(kPlotLeft + static_cast<int>(x), kPlotBottom - static_cast<int>(y));
    }
    // The bitmap the chart draws into, as an image.
    QImage Image() const { return chart.Bitmap().toImage(); }

    CChartCtrl chart;
    CChartStandardAxis* left = nullptr;
    CChartStandardAxis* bottom = nullptr;
};
