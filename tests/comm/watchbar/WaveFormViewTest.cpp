// The oscilloscope: one recording that goes through the restarts, shared tenths, tab switches, monitor stops,
// scrolling, the slider's window and the reset button, and a screenshot of three recorded channels.
#include "comm/chart/CChartAxis.h"
#include "comm/chart/CChartCtrl.h"
#include "comm/chart/CChartLineSerie.h"
#include "platform/ColorRef.h"
#include "platform/widgets/SliderBoth.h"
#include "tests/comm/watchbar/WatchBarFixture.h"

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <set>
#include <vector>
#include "tests/support/TestPaths.h"

namespace {

class WaveFormViewTest : public WatchBarTest {
protected:
    void SetUp() override {
        WatchBarTest::SetUp();
        for (uint16_t number = 0; number < 3; ++number)
            SetD(number, 10u * (number + 1u));
    }

    // The oscilloscope tab shown with these channels, its slider placed.
    void Open(const QStringList& channels) {
        Store(3, channels);
        ASSERT_TRUE(bar->LoadWatchLists());
        ClickTab(3);
        WaitForSlider();
    }
    // The next timer tick, that many milliseconds after the last.
    void Sample(uint32_t milliseconds) {
        clock.Advance(milliseconds);
        bar->RefreshWatch();
    }
    CChartCtrl& Chart() const { return *View().Chart(); }
    const CChartLineSerie& Series(unsigned id) const {
        return dynamic_cast<const CChartLineSerie&>(*Chart().FindSeries(id));
    }
    std::vector<double> Xs(unsigned id) const {
        std::vector<double> xs;
        for (const SChartXYPoint& point : Series(id).Points().Points())
            xs.push_back(point.X);
        return xs;
    }
    std::pair<double, double> TimeRange() const {
        return {Chart().GetBottomAxis()->GetMin(), Chart().GetBottomAxis()->GetMax()};
    }
    std::pair<int, int> ThumbValues() const { return {View().Slider()->GetLow(), View().Slider()->GetHigh()}; }
    void Slide(int low, int high) {
        View().Slider()->SetThumbs(low, high, true, true);
        emit View().Slider()->Command(SliderBoth::kCommandId);
    }
};

using Range = std::pair<double, double>;
using ThumbPair = std::pair<int, int>;

TEST_F(WaveFormViewTest, ARecordingThroughRestartsTabSwitchesStopsScrollingAndTheSlider) {
    Open({"D0", "D1"});

    // The first sample makes one series per channel and adds no points.
    Sample(0);
    ASSERT_EQ(Chart().Series().size(), 2u);
    EXPECT_EQ(Series(0).PointCount(), 0u);
    EXPECT_EQ(Series(1).GetName(), QString());
    // Two samples within one tenth of a second share their X.
    Sample(20);
    Sample(30);
    EXPECT_EQ(Xs(0), (std::vector<double>{0, 0}));
    EXPECT_EQ(Series(1).GetName(), QStringLiteral("D1"));
    EXPECT_EQ(Series(1).Points()[1].Y, 20.0);

    // Hiding a channel row restarts at time 0 with a sample that adds no points; so does adding one.
    bar->Grid(3)->setRowHidden(1, true);
    Sample(200);
    ASSERT_EQ(Chart().Series().size(), 1u);
    EXPECT_EQ(Series(0).PointCount(), 0u);
    EXPECT_EQ(View().Elapsed(), 0u);
    bar->AddWatchRow();
    QAbstractItemModel& rows = *bar->Grid(3)->model();
    rows.setData(rows.index(rows.rowCount() - 1, CStatusGridCtrl::AddressColumn), QStringLiteral("D2"));
    Sample(20);
    ASSERT_EQ(Chart().Series().size(), 2u);
    EXPECT_EQ(Series(1).PointCount(), 0u);
    Sample(20);
    Sample(1000);
    EXPECT_EQ(Xs(1), (std::vector<double>{0, 10}));
    EXPECT_EQ(Series(1).GetName(), QStringLiteral("D2"));

    // Another tab stops the sampling, not the clock: the next point lands at the real time, one segment on.
    ClickTab(0);
    Sample(5000);
    ClickTab(3);
    Sample(20);
    EXPECT_EQ(Xs(0), (std::vector<double>{0, 10, 60}));

    // A stop and a restart of the monitor go on from where the axis stood.
    monitor->running = false;
    Sample(20);
    Sample(10000);
    EXPECT_EQ(Xs(0).size(), 3u);
    monitor->running = true;
    Sample(20);
    EXPECT_EQ(Xs(0).back(), 60.0);
    EXPECT_EQ(View().Elapsed(), 6040u);

    // The time axis keeps 0 to 600 up to t = 601 and scrolls from t = 602, the low thumb at the window's start.
    const struct {
        uint32_t advance;
        Range range;
        ThumbPair thumbs;
    } scrolling[] = {{54060, {0, 600}, {0, 100}},
                     {100, {2, 602}, {0, 100}},
                     {59800, {600, 1200}, {50, 100}},
                     {3400, {634, 1234}, {51, 100}}};
    for (const auto& step : scrolling) {
        Sample(step.advance);
        SCOPED_TRACE(testing::Message() << "t = " << View().Elapsed() / 100);
        EXPECT_EQ(TimeRange(), step.range);
        EXPECT_EQ(ThumbValues(), step.thumbs);
    }

    // The thumbs choose parts of the recording; the next sample keeps that length up to the latest time.
    Slide(25, 75);
    EXPECT_EQ(TimeRange(), Range(308, 925));
    EXPECT_EQ(View().WindowLength(), 617u);
    Sample(100);
    EXPECT_EQ(TimeRange(), Range(618, 1235));
    EXPECT_EQ(ThumbValues(), ThumbPair(50, 100));
    // Both thumbs on one value: an empty range at t.
    Slide(40, 40);
    EXPECT_EQ(View().WindowLength(), 0u);
    Sample(100);
    EXPECT_EQ(TimeRange(), Range(1236, 1236));

    // The reset button clears the series and shows 0 to 600 again.
    QTest::mouseClick(View().Form()->findChild<QPushButton*>(QStringLiteral("c1300")), Qt::LeftButton);
    EXPECT_TRUE(Chart().Series().empty());
    EXPECT_EQ(TimeRange(), Range(0, 600));
    EXPECT_EQ(ThumbValues(), ThumbPair(0, 100));
    EXPECT_EQ(View().Elapsed(), 0u);
    EXPECT_EQ(View().WindowLength(), 600u);
}

TEST_F(WaveFormViewTest, ScreenshotShowsThreeSeriesColoursAndTheSliderUnderThePlottingArea) {
    Open({"D0", "D1", "D2"});
    Sample(0);
    for (uint32_t i = 0; i < 120; ++i) {
        SetD(0, 5 + i % 20);
        SetD(1, 10 + (i / 15) % 2 * 25);
        SetD(2, 40 - i % 30);
        Sample(100);
    }
    const QString folder = TestPaths::BuiltProgram(u"/../screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(bar->grab().save(QDir(folder).filePath(QStringLiteral("watchbar.png"))));

    const QImage form = View().Form()->grab().toImage();
    const CRect plot = Chart().GetPlottingRect();
    std::set<QRgb> colours;
    for (int y = plot.top; y < plot.bottom; ++y)
        for (int x = plot.left; x < plot.right; ++x)
            colours.insert(form.pixelColor(x, y).rgb());
    for (unsigned id = 0; id < 3; ++id)
        EXPECT_TRUE(colours.contains(ColorRef::ToQColor(Series(id).GetColour()).rgb())) << "series " << id;
    EXPECT_NE(Series(0).GetColour(), Series(1).GetColour());
    EXPECT_NE(Series(1).GetColour(), Series(2).GetColour());

    const QRect slider = View().Slider()->geometry();
    EXPECT_EQ(slider.top(), plot.bottom + 30);
    // Placed before the axes had labels and the legend had entries: it still spans the narrower area.
    EXPECT_LE(slider.left(), plot.left);
    EXPECT_GE(slider.right(), plot.right);
    EXPECT_EQ(slider.height(), SliderBoth::kHeight);
    // The selected part of the track shows under the plotting area.
    const QColor selection(0xA2, 0xD2, 0xFF);
    bool shown = false;
    for (int x = slider.left(); x < slider.right() && !shown; ++x)
        shown = form.pixelColor(x, slider.top() + 17) == selection;
    EXPECT_TRUE(shown);
}

} // namespace
