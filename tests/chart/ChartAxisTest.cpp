#include "tests/chart/ChartBench.h"

#include "comm/chart/CChartAxisLabel.h"
#include "comm/chart/CChartLineSerie.h"
#include "comm/chart/CChartScrollBar.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Lays the axis along a plotting rectangle whose edge on its side spans `pixels` and works out its ticks.
void LayOut(CChartAxis& axis, int pixels) {
    const CRect plotting(0, 0, axis.IsHorizontal() ? pixels : 100, axis.IsHorizontal() ? 100 : pixels);
    axis.SetAxisGeometry(plotting, CRect(-50, -50, plotting.right + 50, plotting.bottom + 50));
    axis.ComputeTickStep();
    axis.ComputeFirstTick();
}

QStringList Labels(const CChartAxis& axis) {
    QStringList labels;
    for (double value : axis.TickValues())
        labels << axis.TickLabelText(value);
    return labels;
}

std::string Joined(const QStringList& texts) {
    return texts.join(u' ').toStdString();
}

class ChartAxisTest : public ::testing::Test, public ChartBench {
public:
    ChartAxisTest() : ChartBench(false) {}
};

} // namespace

TEST_F(ChartAxisTest, ChoosesStepsOfOneTwoOrFiveAndLabelsTheTicks) {
    struct Case {
        int side;
        double minimum, maximum;
        int pixels;
        double step;
        int decimals;
        double first;
        QStringList firstLabels;
        int tickCount;
    };
    const Case cases[] = {
        // Horizontal labels are tenths.
        {CChartAxis::Bottom, 0, 600, 600, 50, 0, 0, {"0", "5", "10", "15"}, 13},
        {CChartAxis::Bottom, 0, 10, 600, 0.5, 1, 0, {"0.0", "0.1", "0.1", "0.1", "0.2"}, 21},
        {CChartAxis::Left, -3.7, 12.2, 200, 2, 0, -2, {"-2", "0", "2", "4"}, 8},
        {CChartAxis::Left, 0, 1, 200, 0.1, 1, 0, {"0.0", "0.1", "0.2", "0.3"}, 11},
        {CChartAxis::Left, 1200, 9000, 200, 1000, 0, 2000, {"2000", "3000", "4000", "5000"}, 8},
        // Shorter than one tick interval: still one interval, no division by zero.
        {CChartAxis::Bottom, 0, 5, 10, 5, 0, 0, {"0"}, 2},
    };
    for (const Case& c : cases) {
        CChartAxis& axis = *chart.GetAxis(c.side);
        axis.SetRange(c.minimum, c.maximum);
        LayOut(axis, c.pixels);
        auto& standard = static_cast<CChartStandardAxis&>(axis);
        EXPECT_DOUBLE_EQ(standard.GetTickStep(), c.step) << c.minimum << ".." << c.maximum;
        EXPECT_EQ(standard.GetDecimals(), c.decimals) << c.minimum << ".." << c.maximum;
        EXPECT_DOUBLE_EQ(standard.GetFirstTick(), c.first) << c.minimum << ".." << c.maximum;
        const QStringList labels = Labels(axis);
        EXPECT_EQ(Joined(labels.mid(0, c.firstLabels.size())), Joined(c.firstLabels)) << c.minimum << ".." << c.maximum;
        EXPECT_EQ(labels.size(), c.tickCount) << c.minimum << ".." << c.maximum;
    }
    chart.GetBottomAxis()->SetRange(0, 600);
    LayOut(*chart.GetBottomAxis(), 600);
    EXPECT_EQ(Labels(*chart.GetBottomAxis()).last().toStdString(), "60");
}

TEST_F(ChartAxisTest, ConvertsBothWaysOnPlainAndInvertedAxes) {
    struct Case {
        int side;
        bool inverted;
        double value;
        int pixel;
    };
    // Horizontal: start pixel 0 (left), end 600. Vertical: start 200 (bottom), end 0 (top). Ranges 0 to 600 and 0
    // to 200: one unit a pixel.
    const Case cases[] = {
        {CChartAxis::Bottom, false, 0, 0},    {CChartAxis::Bottom, false, 150, 150},
        {CChartAxis::Bottom, true, 150, 450}, {CChartAxis::Bottom, false, 600, 600},
        {CChartAxis::Left, false, 50, 150},   {CChartAxis::Left, true, 50, 50},
        {CChartAxis::Left, false, 0, 200},    {CChartAxis::Left, true, 200, 200},
    };
    for (const Case& c : cases) {
        CChartAxis& axis = *chart.GetAxis(c.side);
        axis.SetInverted(c.inverted);
        LayOut(axis, c.side == CChartAxis::Bottom ? 600 : 200);
        EXPECT_EQ(axis.ValueToPixel(c.value), c.pixel) << c.side << " " << c.inverted << " " << c.value;
        EXPECT_DOUBLE_EQ(axis.PixelToValue(c.pixel), c.value) << c.side << " " << c.inverted << " " << c.pixel;
    }
    // Pixels round down towards the minimum's end.
    chart.GetBottomAxis()->SetInverted(false);
    chart.GetBottomAxis()->SetRange(0, 1200);
    LayOut(*chart.GetBottomAxis(), 600);
    EXPECT_EQ(chart.GetBottomAxis()->ValueToPixel(3), 1);
    EXPECT_EQ(chart.GetBottomAxis()->ValueToPixel(-3), -2);
}

TEST_F(ChartAxisTest, AnEmptyRangePutsEveryValueInTheMiddleAndTicksOnlyItsMinimum) {
    for (int side : {CChartAxis::Bottom, CChartAxis::Left}) {
        CChartAxis& axis = *chart.GetAxis(side);
        axis.SetRange(0, 0);
        LayOut(axis, 200);
        for (double value : {-5.0, 0.0, 7.0}) {
            EXPECT_EQ(axis.ValueToPixel(value), 100) << side;
            EXPECT_EQ(axis.TickPixel(value), 100) << side;
        }
        EXPECT_EQ(axis.PixelToValue(37), 0.0) << side;
        EXPECT_EQ(axis.TickValues(), std::vector<double>{0.0}) << side;
        EXPECT_EQ(static_cast<CChartStandardAxis&>(axis).GetTickStep(), 0.0) << side;
    }
    // An axis without pixels reads every pixel as its minimum.
    chart.GetBottomAxis()->SetRange(5, 10);
    LayOut(*chart.GetBottomAxis(), 0);
    EXPECT_EQ(chart.GetBottomAxis()->PixelToValue(3), 5.0);
}

TEST_F(ChartAxisTest, DeepZoomEndsTheTicksAndKeepsPixelsIntegers) {
    CChartAxis& axis = *chart.GetBottomAxis();
    axis.SetRange(1e15, 1e15 + 1024);
    LayOut(axis, 600);
    axis.ZoomToRange(1e15, 1e15 + 0.0004);
    // At 1e15 a thousandth is below the spacing of doubles: the range collapses and the middle is used.
    LayOut(axis, 600);
    EXPECT_EQ(axis.TickValues().size(), 1u);
    // A step far below the spacing of the values: the ticks stop where adding it no longer moves them.
    axis.SetRange(1e15, 1e15 + 1);
    static_cast<CChartStandardAxis&>(axis).SetAutoTicks(false);
    static_cast<CChartStandardAxis&>(axis).SetTickStep(1e-6, 6);
    LayOut(axis, 600);
    EXPECT_EQ(axis.TickValues().size(), 1u);
    // Points a deep zoom puts far outside stay at a finite distance.
    axis.SetRange(0, 1e-9);
    LayOut(axis, 600);
    EXPECT_EQ(axis.ValueToPixel(1e300), 1 << 22);
    EXPECT_EQ(axis.ValueToPixel(-1e300), -(1 << 22));
}

TEST_F(ChartAxisTest, ZoomKeepsTheMinimumSpanAndPanMovesByTheValueBetweenPixels) {
    CChartAxis& axis = *chart.GetBottomAxis();
    LayOut(axis, 600);
    axis.ZoomToRange(100.25, 100.2504);
    EXPECT_EQ(axis.GetMin(), 100.25);
    EXPECT_EQ(axis.GetMax(), 100.25 + 0.001);
    axis.ZoomToRange(100, 300);
    axis.PanByPixels(50, 80);
    EXPECT_DOUBLE_EQ(axis.GetMin(), 90);
    EXPECT_DOUBLE_EQ(axis.GetMax(), 290);
    // Neither touches the set range, so a restore undoes both.
    axis.RestoreRange();
    EXPECT_EQ(axis.GetMin(), 0);
    EXPECT_EQ(axis.GetMax(), 600);
    axis.SetZoomEnabled(false);
    axis.ZoomToRange(10, 20);
    EXPECT_EQ(axis.GetMax(), 600);
}

TEST_F(ChartAxisTest, ReservesRoomForTheLastLabelAndTheLabelsBesideTheAxes) {
    // 0 to 600 labels "0" to "60": the right edge keeps half of the widest, 6 pixels, plus 3 inside the chart.
    EXPECT_EQ(chart.GetPlottingRect(), CRect(kPlotLeft, kPlotTop, kPlotRight, kPlotBottom));
    EXPECT_EQ(kPlotRight, kWidth - 3 - 3 - 6);
    // Labels "0" to "200" on the left: 18 pixels plus 10; one label height plus 6 below.
    EXPECT_EQ(chart.GetLeftAxis()->GetMargin(), 28);
    EXPECT_EQ(chart.GetBottomAxis()->GetMargin(), 18);
    // Wider labels push the right edge further in.
    bottom->SetRange(0, 60000);
    EXPECT_EQ(chart.GetPlottingRect().right, kWidth - 3 - 3 - 12);
    // A caption adds its height (or, turned, its width) plus 4.
    bottom->SetRange(0, 600);
    left->Caption().SetText("Volts");
    chart.Redraw();
    EXPECT_EQ(chart.GetLeftAxis()->GetMargin(), 28 + 16);
    EXPECT_EQ(chart.GetPlottingRect().left, kPlotLeft + 16);
}

TEST_F(ChartAxisTest, FitsAnAutomaticRangeToAllOrToTheVisiblePoints) {
    left->SetAutoMode(CChartAxis::AllPoints);
    CChartLineSerie* empty = chart.AddLineSeries();
    CChartLineSerie* series = chart.AddLineSeries();
    // A first series without points keeps 0 inside the range.
    EXPECT_EQ(left->GetMin(), 0);
    EXPECT_EQ(left->GetMax(), 0);
    series->AppendPoint(10, 40);
    series->AppendPoint(20, 70);
    series->AppendPoint(500, 90);
    EXPECT_EQ(left->GetMin(), 0);
    EXPECT_EQ(left->GetMax(), 90);
    empty->AppendPoint(30, 50);
    EXPECT_EQ(left->GetMin(), 40);
    EXPECT_EQ(left->GetSetMax(), 90);
    // Visible points, bottom axis 0 to 100: from the first point above 0 to (not including) the first beyond 100.
    // The first series has no point before its last one and cannot tell, so 0 stays in.
    left->SetAutoMode(CChartAxis::VisiblePoints);
    bottom->SetRange(0, 100);
    left->FitAutoRange();
    EXPECT_EQ(left->GetMin(), 0);
    EXPECT_EQ(left->GetMax(), 70);
    // A manual axis keeps its range.
    left->SetAutoMode(CChartAxis::Manual);
    series->AppendPoint(40, 1000);
    EXPECT_EQ(left->GetMax(), 70);
}

TEST_F(ChartAxisTest, ScrollsByTenthsOfTheRangeOverAllPoints) {
    // Binary fractions throughout, so every step lands exactly.
    CChartLineSerie* series = chart.AddLineSeries();
    series->AppendPoint(0, 0);
    series->AppendPoint(1024, 100);
    bottom->ZoomToRange(256, 336);
    int steps = 0;
    int position = 0;
    bottom->ScrollSteps(steps, position);
    EXPECT_EQ(steps, 128);
    EXPECT_EQ(position, 32);
    CChartScrollBar& bar = *bottom->ScrollBar();
    EXPECT_TRUE(bar.isHidden());
    EXPECT_EQ(bar.RangeHigh(), 127);
    EXPECT_EQ(bar.Position(), 32);
    struct Case {
        int code;
        int thumb;
        int position;
        double minimum;
    };
    const Case cases[] = {
        {ScrollCode::LineDown, 0, 33, 264},    {ScrollCode::PageDown, 0, 43, 344},
        {ScrollCode::LineUp, 0, 42, 336},      {ScrollCode::ThumbTrack, 100, 100, 800},
        {ScrollCode::EndScroll, 10, 100, 800}, {ScrollCode::Top, 0, 0, 0},
        {ScrollCode::LineUp, 0, 0, 0},
    };
    for (const Case& c : cases) {
        bar.OnScrollCode(c.code, c.thumb);
        EXPECT_EQ(bar.Position(), c.position) << c.code;
        EXPECT_EQ(bottom->GetMin(), c.minimum) << c.code;
        EXPECT_EQ(bottom->GetMax(), c.minimum + 80) << c.code;
    }
    // A vertical axis counts from its top: its bar's position is mirrored.
    left->ZoomToRange(20, 30);
    left->ScrollSteps(steps, position);
    EXPECT_EQ(steps, 100);
    EXPECT_EQ(position, 20);
    EXPECT_EQ(left->ScrollBar()->Position(), 100 - 20 - 9);
}
