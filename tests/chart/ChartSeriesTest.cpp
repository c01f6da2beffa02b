/*
 * Tests how the chart stores points, builds Bezier curves, and draws, hits and lists line series
 * in the legend. Pixel tests read the chart's rendered image through the bench. Record instead
 * paints onto a RecordingPaintDevice, so a test compares the exact polylines and paths, with their
 * pen colours, rather than pixels. The worked positions rest on the bench's mapping, where (100,
 * 100) lands on pixel (131, 112) and one unit is one pixel on both axes.
 */
#include "tests/chart/ChartBench.h"
#include "tests/chart/RecordingPaintDevice.h"

#include "comm/chart/CChartLegend.h"
#include "comm/chart/CChartLineSerie.h"
#include "comm/chart/ChartBezier.h"
#include "comm/chart/ChartPointArray.h"
#include "platform/DeviceContext.h"

#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

namespace {

// The colour the first series added draws in, as the drawing-order test below shows.
constexpr QRgb kRed = qRgb(255, 0, 0);

class ChartSeriesTest : public ::testing::Test, public ChartBench {
public:
    ChartSeriesTest() : ChartBench(false) {}

    // The pixels of the image in the colour, as points.
    static std::vector<QPoint> PixelsOf(const QImage& image, QRgb colour) {
        // The scan runs row by row, so front() is the topmost, leftmost match and back() the last
        // one in reading order; the segment test relies on that.
        std::vector<QPoint> pixels;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == colour)
                    pixels.emplace_back(x, y);
        return pixels;
    }

    // What drawing the series alone, or the whole chart, puts on a recording device.
    static std::unique_ptr<RecordingPaintDevice> Record(const std::function<void(CDC&)>& draw) {
        // The device has the chart's size, so recorded coordinates match the screen. The
        // recordings stay in the device after the painter ends at return.
        auto device = std::make_unique<RecordingPaintDevice>(QSize(kWidth, kHeight));
        QPainter painter(device.get());
        const TextMeasurerFixed measurer(6, 12);
        CDC dc(&painter, measurer);
        draw(dc);
        return device;
    }
};

// Copies the stored points out so a whole array compares in one EXPECT_EQ.
std::vector<SChartXYPoint> PointsOf(const ChartPointArray& array) {
    return array.Points();
}

} // namespace

// Every ordering receives the same arrivals, and the extremes come out the same however the points
// are stored.
TEST(ChartPointArrayTest, KeepsArrivalOrderOrSortsStablyByTheKey) {
    const std::vector<SChartXYPoint> arrivals = {{1, 9}, {3, 1}, {3, 2}, {2, 5}, {3, 3}, {0, 4}};
    struct Case {
        int ordering;
        std::vector<SChartXYPoint> stored;
    };
    const Case cases[] = {
        {ChartPointArray::Unordered, arrivals},
        // Equal X keep their arrival order; a smaller X goes in before the first greater one.
        {ChartPointArray::ByX, {{0, 4}, {1, 9}, {2, 5}, {3, 1}, {3, 2}, {3, 3}}},
        {ChartPointArray::ByY, {{3, 1}, {3, 2}, {3, 3}, {0, 4}, {2, 5}, {1, 9}}},
    };
    for (const Case& c : cases) {
        ChartPointArray array;
        array.SetOrdering(c.ordering);
        for (const SChartXYPoint& point : arrivals)
            array.AddPoint(point);
        EXPECT_EQ(PointsOf(array), c.stored) << c.ordering;
        EXPECT_EQ(array.XMin(), 0);
        EXPECT_EQ(array.XMax(), 3);
        EXPECT_EQ(array.YMin(), 1);
        EXPECT_EQ(array.YMax(), 9);
    }
}

// Capacity starts at 1000. The 1001st point doubles it to 2000, and every earlier point keeps its
// place.
TEST(ChartPointArrayTest, TheThousandAndFirstPointDoublesTheRoomAndKeepsEveryPoint) {
    ChartPointArray array;
    EXPECT_EQ(array.Capacity(), 1000u);
    for (int i = 0; i < 1001; ++i)
        array.AddPoint({static_cast<double>(i), static_cast<double>(-i)});
    EXPECT_EQ(array.Capacity(), 2000u);
    ASSERT_EQ(array.Count(), 1001u);
    for (unsigned i = 0; i < 1001; ++i)
        ASSERT_EQ(array[i], (SChartXYPoint{double(i), -double(i)})) << i;
}

TEST(ChartBezierTest, ControlPointsSolveTheSystemThroughEveryKnot) {
    struct Case {
        std::vector<SChartXYPoint> knots;
        std::vector<SChartXYPoint> curve;
    };
    // Each curve is a knot, then two control points and the next knot per segment: 3n + 1 points
    // for n segments, so none for a lone knot. For (0,0), (30,30), (60,0): P0 = (10,10), P1 =
    // (40,40), Q0 = (60,60) - (40,40) = (20,20), Q1 = ((60+40)/2, (0+40)/2) = (50,20).
    const Case cases[] = {
        // 2 P0 + P1 = K0 + 2 K1 and P0 + 2 P1 = 3 K1 give P0 = (2 K0 + K1) / 3 and P1 = (4 K1 - K0) / 3;
        // Q0 = 2 K1 - P1 and Q1 = (K2 + P1) / 2.
        {{{0, 0}, {30, 30}, {60, 0}}, {{0, 0}, {10, 10}, {20, 20}, {30, 30}, {40, 40}, {50, 20}, {60, 0}}},
        // One segment: 2 P0 = 3 K0 and Q0 = (K1 + P0) / 2.
        {{{2, 4}, {10, 0}}, {{2, 4}, {3, 6}, {6.5, 3}, {10, 0}}},
        {{{5, 5}}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<SChartXYPoint> curve = BezierPolyline(c.knots);
        ASSERT_EQ(curve.size(), c.curve.size());
        for (size_t i = 0; i < curve.size(); ++i) {
            EXPECT_DOUBLE_EQ(curve[i].X, c.curve[i].X) << i;
            EXPECT_DOUBLE_EQ(curve[i].Y, c.curve[i].Y) << i;
        }
    }
}

// A point with either coordinate NaN or infinite is dropped before it counts or widens a range, so
// the AllPoints left axis stays at the single value 20.
TEST_F(ChartSeriesTest, IgnoresPointsThatAreNotFiniteNumbers) {
    left->SetAutoMode(CChartAxis::AllPoints);
    CChartLineSerie* series = chart.AddLineSeries();
    series->AppendPoint(10, 20);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    for (const auto& [x, y] : {std::pair{nan, 1.0}, {1.0, nan}, {infinity, 1.0}, {1.0, -infinity}})
        series->AppendPoint(x, y);
    EXPECT_EQ(series->PointCount(), 1u);
    EXPECT_EQ(left->GetMin(), 20);
    EXPECT_EQ(left->GetMax(), 20);
}

// Three series are added and cleared first. Ids 0 to 10 afterwards show that ids restart from the
// live count rather than continuing at 3.
TEST_F(ChartSeriesTest, IdsCountTheLiveSeriesAndColoursRepeatAfterTen) {
    for (int i = 0; i < 3; ++i)
        chart.AddLineSeries();
    chart.ClearSeries();
    std::vector<CChartLineSerie*> added;
    for (int i = 0; i < 11; ++i)
        added.push_back(chart.AddLineSeries());
    for (unsigned i = 0; i < added.size(); ++i) {
        EXPECT_EQ(added[i]->GetSerieId(), i);
        EXPECT_EQ(chart.FindSeries(i), added[i]);
        // The eleventh series, id 10, wraps back to the first palette entry.
        EXPECT_EQ(added[i]->GetColour(), CChartCtrl::kSeriesPalette[i % 10]);
    }
    EXPECT_EQ(added[10]->GetColour(), 0x0000FFu);
    EXPECT_EQ(added[1]->GetColour(), 0x009600u);
    EXPECT_EQ(chart.FindSeries(11), nullptr);
}

// A lone point has no segment, so nothing red appears either after the append or after a full
// redraw.
TEST_F(ChartSeriesTest, OnePointDrawsNothingAndTwoDrawOneSegment) {
    CChartLineSerie* series = chart.AddLineSeries();
    series->AppendPoint(100, 100);
    EXPECT_TRUE(PixelsOf(Image(), kRed).empty());
    chart.Redraw();
    EXPECT_TRUE(PixelsOf(Image(), kRed).empty());
    // The new piece at once, then the same line from a full redraw: row 112 from x 131 up to, not including, 331.
    series->AppendPoint(300, 100);
    for (bool redrawn : {false, true}) {
        if (redrawn)
            chart.Redraw();
        const std::vector<QPoint> red = PixelsOf(Image(), kRed);
        // Exactly 200 pixels on one row, one per unit from x 100 to 299. Because of the row-major
        // scan, front and back are its two ends.
        ASSERT_EQ(red.size(), 200u) << redrawn;
        EXPECT_EQ(red.front(), Pixel(100, 100)) << redrawn;
        EXPECT_EQ(red.back(), Pixel(299, 100)) << redrawn;
    }
}

// At one pixel per unit, (100.2, 100.1) and (100.9, 100.5) fall on the pixel of (100, 100) and are
// skipped. The polyline holds only the first and last points, yet the last drawn index is 3, the
// fourth point.
TEST_F(ChartSeriesTest, PointsOnThePixelOfTheOneBeforeAreLeftOut) {
    CChartLineSerie* series = chart.AddLineSeries();
    for (const auto& [x, y] : {std::pair{100.0, 100.0}, {100.2, 100.1}, {100.9, 100.5}, {300.0, 150.0}})
        series->AppendPoint(x, y);
    const auto device = Record([&](CDC& dc) { series->DrawAll(dc); });
    ASSERT_EQ(device->Polylines().size(), 1u);
    EXPECT_EQ(device->Polylines()[0].points, QPolygonF({QPointF(Pixel(100, 100)), QPointF(Pixel(300, 150))}));
    EXPECT_EQ(device->Polylines()[0].colour, QColor(kRed));
    EXPECT_EQ(series->GetLastDrawnIndex(), 3u);
}

// Series 0 is red with no shadow, series 1 green with one. The recorded order red, grey, green
// shows series going by ascending id, each shadow just before its own series.
TEST_F(ChartSeriesTest, SeriesAreDrawnInAscendingIdOrderWithTheirShadowsFirst) {
    for (int i = 0; i < 2; ++i) {
        CChartLineSerie* series = chart.AddLineSeries();
        series->AppendPoint(100, 100 + i);
        series->AppendPoint(300, 50 + i);
        series->SetShadow(i == 1);
    }
    // The area inside the chart's 3-pixel border, the same one the title starts at.
    const auto device = Record([&](CDC& dc) { chart.PaintChart(dc, CRect(3, 3, kWidth - 3, kHeight - 3)); });
    std::vector<QColor> colours;
    for (const auto& polyline : device->Polylines())
        colours.push_back(polyline.colour);
    EXPECT_EQ(colours, (std::vector<QColor>{QColor(255, 0, 0), QColor(150, 150, 150), QColor(0, 150, 0)}));
    // The shadow is the green series' first point moved 2 pixels right and down.
    EXPECT_EQ(device->Polylines()[1].points[0], QPointF(Pixel(100, 101) + QPoint(2, 2)));
}

// In a QPainterPath a cubic is one CurveToElement followed by two data elements. Three knots thus
// give a move plus two curves, 7 elements, the same points as the Bezier test.
TEST_F(ChartSeriesTest, ASmoothSeriesDrawsABezierCurveThroughAllItsPoints) {
    CChartLineSerie* series = chart.AddLineSeries();
    series->SetSmooth(true);
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {30.0, 30.0}, {60.0, 0.0}})
        series->AppendPoint(x, y);
    const std::vector<QPoint> expected = {Pixel(0, 0),   Pixel(10, 10), Pixel(20, 20), Pixel(30, 30),
                                          Pixel(40, 40), Pixel(50, 20), Pixel(60, 0)};
    auto device = Record([&](CDC& dc) { series->DrawAll(dc); });
    ASSERT_EQ(device->Paths().size(), 1u);
    const QPainterPath& path = device->Paths()[0].path;
    ASSERT_EQ(path.elementCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < path.elementCount(); ++i)
        EXPECT_EQ(QPointF(path.elementAt(i)).toPoint(), expected[i]) << i;
    EXPECT_EQ(path.elementAt(1).type, QPainterPath::CurveToElement);
    // With only the second point in view the curve still runs through all five.
    series->AppendPoint(90, 30);
    series->AppendPoint(120, 0);
    // The narrowed range changes the mapping, so the expected end point, far outside the view,
    // comes from the axes' own ValueToPixel.
    bottom->SetRange(0, 20);
    device = Record([&](CDC& dc) { series->DrawAll(dc); });
    ASSERT_EQ(device->Paths().size(), 1u);
    const QPainterPath& longer = device->Paths()[0].path;
    // Five knots give four cubics: 1 + 4 × 3 = 13 elements.
    ASSERT_EQ(longer.elementCount(), 13);
    EXPECT_EQ(QPointF(longer.elementAt(12)).toPoint(), QPoint(bottom->ValueToPixel(120), left->ValueToPixel(0)));
}

// Along row 112 a point is on the line up to 3 pixels off and missed at 4. Near a point's pixel
// the index is that point's, elsewhere -1. (126, 112) lies 5 pixels past the first point, beyond
// the segment's end.
TEST_F(ChartSeriesTest, HitTestFindsTheSegmentAndTheEndNearThePoint) {
    CChartLineSerie* series = chart.AddLineSeries();
    for (const auto& [x, y] : {std::pair{100.0, 100.0}, {300.0, 100.0}, {300.0, 50.0}})
        series->AppendPoint(x, y);
    struct Case {
        QPoint point;
        bool hit;
        int index;
    };
    // The segments run (131, 112)-(331, 112)-(331, 162).
    const Case cases[] = {
        {{231, 112}, true, -1}, {{231, 115}, true, -1}, {{231, 116}, false, -1}, {{132, 111}, true, 0},
        {{329, 113}, true, 1},  {{333, 140}, true, -1}, {{333, 160}, true, 2},   {{126, 112}, false, -1},
    };
    for (const Case& c : cases) {
        // Starting from 99 shows that HitTest writes -1 itself, both when no point is near and on
        // a miss.
        int index = 99;
        EXPECT_EQ(series->HitTest(CPoint(c.point), index), c.hit) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(index, c.index) << c.point.x() << "," << c.point.y();
    }
    int index = 0;
    series->SetVisible(false);
    // A hidden series is not hit even exactly on its line.
    EXPECT_FALSE(series->HitTest(CPoint(231, 112), index));
    // A segment of no length holds no point.
    CChartLineSerie* dot = chart.AddLineSeries();
    dot->AppendPoint(500, 20);
    dot->AppendPoint(500, 20);
    EXPECT_FALSE(dot->HitTest(CPoint(Pixel(500, 20)), index));
}

// With no named series the legend has no entries, so its rectangle is empty and the plotting area
// keeps the bench's default.
TEST_F(ChartSeriesTest, ALegendOfUnnamedSeriesIsEmptyAndTakesNoSpace) {
    chart.AddLineSeries();
    chart.AddLineSeries();
    chart.Legend().SetVisible(true);
    chart.Redraw();
    EXPECT_TRUE(chart.Legend().GetRect().IsRectEmpty());
    EXPECT_EQ(chart.GetPlottingRect(), CRect(kPlotLeft, kPlotTop, kPlotRight, kPlotBottom));
    // A name makes an entry: 16 of sample, the name and 12 across; 6 plus an entry of 16 and 2 down, docked right
    // and centred on the chart, the plotting area 2 pixels clear of it.
    chart.FindSeries(1)->SetName("Temp");
    chart.Redraw();
    // The box is 52 wide and 24 high. Its right edge sits 6 pixels inside the 3-pixel border, and
    // its top centres a height of 26 between the borders.
    const int left = kWidth - 3 - (16 + 24 + 12) - 6;
    const int top = 3 + (kHeight - 6) / 2 - (24 + 2) / 2;
    EXPECT_EQ(chart.Legend().GetRect(), CRect(left, top, left + 52, top + 24));
    EXPECT_EQ(chart.GetPlottingRect().right, left - 2);
    const QImage image = Image();
    // The sample of the green series across the middle of its entry, the box shadowed in grey.
    EXPECT_EQ(image.pixel(left + 10, top + 5 + 8), qRgb(0, 150, 0));
    // One pixel inside the box is white; one pixel past its right edge lies the grey shadow.
    EXPECT_EQ(image.pixel(left + 1, top + 1), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(left + 52 + 1, top + 10), qRgb(128, 128, 128));
}
