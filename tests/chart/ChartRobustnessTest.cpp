// Charts at the edges of what they can show: a tiny window, an empty range, points that are not numbers and a
// zoom far below the spacing of large values. They must draw and return; these tests also run under the
// sanitizers.
#include "tests/chart/ChartBench.h"

#include "comm/chart/CChartLegend.h"
#include "comm/chart/CChartLineSerie.h"

#include <QTest>
#include <gtest/gtest.h>
#include <limits>

namespace {

CChartLineSerie* AddWave(CChartCtrl& chart, double x0, double step, int count) {
    CChartLineSerie* series = chart.AddLineSeries();
    series->SetName(QStringLiteral("wave"));
    for (int i = 0; i < count; ++i)
        series->AppendPoint(x0 + i * step, (i % 7) - 3.0);
    return series;
}

} // namespace

TEST(ChartRobustnessTest, ATenPixelChartLaysOutAndDraws) {
    ChartBench bench;
    bench.chart.Legend().SetVisible(true);
    AddWave(bench.chart, 0, 10, 50);
    bench.chart.resize(10, 10);
    const QImage image = bench.chart.grab().toImage();
    EXPECT_EQ(image.size(), QSize(10, 10));
    EXPECT_EQ(bench.chart.Bitmap().deviceIndependentSize(), QSizeF(10, 10));
    // Nothing left to plot in; a drag across it changes no range.
    QTest::mousePress(&bench.chart, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseMove(&bench.chart, QPoint(8, 8));
    QTest::mouseRelease(&bench.chart, Qt::LeftButton, {}, QPoint(8, 8));
    bench.chart.resize(0, 0);
    bench.chart.Redraw();
}

TEST(ChartRobustnessTest, AnEmptyRangeDrawsEveryPointInTheMiddle) {
    ChartBench bench;
    bench.left->SetAutoMode(CChartAxis::AllPoints);
    CChartLineSerie* series = bench.chart.AddLineSeries();
    EXPECT_EQ(bench.left->GetMin(), bench.left->GetMax());
    series->AppendPoint(100, 0);
    series->AppendPoint(200, 0);
    bench.chart.Redraw();
    const int middle = ChartBench::kPlotBottom - (ChartBench::kPlotBottom - ChartBench::kPlotTop) / 2;
    EXPECT_EQ(bench.Image().pixel(ChartBench::Pixel(150, 0).x(), middle), qRgb(255, 0, 0));
    // Zoom and pan leave an empty range alone.
    QTest::mousePress(&bench.chart, Qt::RightButton, {}, QPoint(100, 100));
    QTest::mouseMove(&bench.chart, QPoint(120, 130));
    QTest::mouseRelease(&bench.chart, Qt::RightButton, {}, QPoint(120, 130));
    EXPECT_EQ(bench.left->GetMin(), 0);
    EXPECT_EQ(bench.left->GetMax(), 0);
}

TEST(ChartRobustnessTest, PointsThatAreNotNumbersLeaveTheChartDrawable) {
    ChartBench bench;
    bench.left->SetAutoMode(CChartAxis::AllPoints);
    bench.bottom->SetAutoMode(CChartAxis::AllPoints);
    CChartLineSerie* series = bench.chart.AddLineSeries();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    series->AppendPoint(nan, nan);
    series->AppendPoint(1, 2);
    series->AppendPoint(std::numeric_limits<double>::infinity(), 3);
    series->AppendPoint(4, 5);
    bench.chart.Redraw();
    EXPECT_EQ(series->PointCount(), 2u);
    EXPECT_EQ(bench.bottom->GetMin(), 1);
    EXPECT_EQ(bench.left->GetMax(), 5);
    EXPECT_FALSE(bench.chart.grab().isNull());
}

TEST(ChartRobustnessTest, AZoomToAThousandthDrawsAndReturns) {
    // At 1e15 a thousandth is below the spacing of doubles and the range collapses; at 10 the other points of
    // the wave lie billions of pixels away.
    for (double origin : {1e15, 0.0}) {
        ChartBench bench;
        bench.chart.Legend().SetVisible(true);
        bench.bottom->SetRange(origin, origin + 6000);
        bench.left->SetRange(-1e15, 1e15);
        CChartLineSerie* wave = AddWave(bench.chart, origin, 10, 600);
        bench.bottom->ZoomToRange(origin + 10, origin + 10.0004);
        bench.left->ZoomToRange(0, 0.0001);
        bench.chart.Redraw();
        // A new line piece from the last point drawn, and a curve through every point.
        wave->AppendPoint(origin + 6000, 3);
        AddWave(bench.chart, origin, 10, 600)->SetSmooth(true);
        bench.chart.Redraw();
        // A drag that zooms further in, and one that pans.
        QTest::mousePress(&bench.chart, Qt::LeftButton, {}, QPoint(100, 50));
        QTest::mouseMove(&bench.chart, QPoint(101, 51));
        QTest::mouseRelease(&bench.chart, Qt::LeftButton, {}, QPoint(101, 51));
        QTest::mousePress(&bench.chart, Qt::RightButton, {}, QPoint(100, 50));
        QTest::mouseMove(&bench.chart, QPoint(400, 200));
        QTest::mouseRelease(&bench.chart, Qt::RightButton, {}, QPoint(400, 200));
        EXPECT_FALSE(bench.chart.grab().isNull()) << origin;
        bench.chart.RestoreAxisRanges();
        EXPECT_EQ(bench.bottom->GetMin(), origin);
    }
}
