#include "tests/chart/ChartBench.h"

#include "comm/chart/CChartTitle.h"

#include <QPalette>
#include <cmath>
#include <gtest/gtest.h>

namespace {

class ChartPaintTest : public ::testing::Test, public ChartBench {
public:
    ChartPaintTest() : ChartBench(false) {}

    // The grey level a gradient over [first, last) from black to white gives at a pixel.
    static int Level(int pixel, int first, int last, bool rising) {
        const double t = (pixel + 0.5 - first) / (last - first);
        return static_cast<int>(std::lround(255 * (rising ? t : 1 - t)));
    }
};

} // namespace

TEST_F(ChartPaintTest, TheBackgroundIsSolidOrAGradientFromTheOuterToTheInnerColourInARaisedEdge) {
    const QImage plain = Image();
    const QPalette& palette = chart.palette();
    EXPECT_EQ(plain.pixel(300, 7), palette.color(QPalette::Button).rgb());
    // The raised edge: light and highlight at the top left, dark shadow and shadow at the bottom right.
    EXPECT_EQ(plain.pixel(0, 0), palette.color(QPalette::Midlight).rgb());
    EXPECT_EQ(plain.pixel(1, 1), palette.color(QPalette::Light).rgb());
    EXPECT_EQ(plain.pixel(kWidth - 1, kHeight - 1), palette.color(QPalette::Shadow).rgb());
    EXPECT_EQ(plain.pixel(kWidth - 2, kHeight - 2), palette.color(QPalette::Dark).rgb());

    struct Case {
        int type;
        QPoint at;
        int level;
    };
    // Black outside, white inside; across along row 7 and down along column 638, where nothing else is drawn.
    const int halfWidth = kWidth / 2;
    const int halfHeight = kHeight / 2;
    const Case cases[] = {
        {CChartCtrl::GradientHorizontal, {40, 7}, Level(40, 0, kWidth, true)},
        {CChartCtrl::GradientHorizontal, {600, 7}, Level(600, 0, kWidth, true)},
        {CChartCtrl::GradientVertical, {638, 5}, Level(5, 0, kHeight, true)},
        {CChartCtrl::GradientVertical, {638, 200}, Level(200, 0, kHeight, true)},
        {CChartCtrl::GradientHorizontalDouble, {40, 7}, Level(40, 0, halfWidth, true)},
        {CChartCtrl::GradientHorizontalDouble, {600, 7}, Level(600, halfWidth, kWidth, false)},
        {CChartCtrl::GradientVerticalDouble, {638, 20}, Level(20, 0, halfHeight, true)},
        {CChartCtrl::GradientVerticalDouble, {638, 200}, Level(200, halfHeight, kHeight, false)},
    };
    chart.ShowBackgroundGradient(true);
    for (const Case& c : cases) {
        chart.SetBackgroundGradient(0x000000, 0xFFFFFF, c.type);
        chart.Redraw();
        EXPECT_NEAR(qRed(Image().pixel(c.at)), c.level, 3) << c.type << " " << c.at.x() << "," << c.at.y();
    }
}

TEST_F(ChartPaintTest, TitleLinesTakeTheirHeightAboveThePlottingArea) {
    chart.Title().AddString("Pressure");
    chart.Title().AddString("bar");
    chart.Redraw();
    // 4 + (12 + 2) a line, across the whole chart.
    EXPECT_EQ(chart.Title().GetRect(), CRect(3, 3, kWidth - 3, 3 + 4 + 2 * 14));
    EXPECT_EQ(chart.GetPlottingRect().top, 3 + 32);
    chart.Title().SetVisible(false);
    chart.Redraw();
    EXPECT_EQ(chart.GetPlottingRect().top, kPlotTop);
}
