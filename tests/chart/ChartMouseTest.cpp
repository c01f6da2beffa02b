/*
 * Drives a shown chart with real Qt mouse events and checks band zoom, right-button panning,
 * resizing and the notifications that listeners and overlays receive. Each test starts from the
 * ChartBench ranges of 0 to 600 and 0 to 200, where Pixel maps values to widget coordinates one to
 * one. Drag and ExpectRanges compress a gesture and its outcome into one call each.
 * RecordingListener and RecordingOverlay append to one shared list, so their entries interleave in
 * the order the chart delivers them.
 */
#include "tests/chart/ChartBench.h"

#include "comm/chart/CChartLineSerie.h"

#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace {

class ChartMouseTest : public ::testing::Test, public ChartBench {
public:
    // Events sent before the window is exposed could miss the widget, so every test waits for
    // exposure first.
    ChartMouseTest() { EXPECT_TRUE(QTest::qWaitForWindowExposed(&chart)); }

    // A path of one point is a press and a release at the same spot, which is a click.
    void Drag(Qt::MouseButton button, const QList<QPoint>& path) {
        QTest::mousePress(&chart, button, {}, path.first());
        for (qsizetype i = 1; i < path.size(); ++i)
            QTest::mouseMove(&chart, path[i]);
        QTest::mouseRelease(&chart, button, {}, path.last());
    }

    void ExpectRanges(double bottomMin, double bottomMax, double leftMin, double leftMax) {
        EXPECT_DOUBLE_EQ(bottom->GetMin(), bottomMin);
        EXPECT_DOUBLE_EQ(bottom->GetMax(), bottomMax);
        EXPECT_DOUBLE_EQ(left->GetMin(), leftMin);
        EXPECT_DOUBLE_EQ(left->GetMax(), leftMax);
    }
};

// Records what the chart tells of its parts, and what overlays hear.
class RecordingListener : public ChartMouseListener, public ChartSeriesMouseListener {
public:
    void OnTitleEvent(int event, const CPoint&) override { events << QStringLiteral("title %1").arg(event); }
    void OnLegendEvent(int event, const CPoint&) override { events << QStringLiteral("legend %1").arg(event); }
    void OnAxisEvent(int event, const CPoint&, CChartAxis& axis) override {
        events << QStringLiteral("axis%1 %2").arg(axis.GetSide()).arg(event);
    }
    void OnPlottingAreaEvent(int event, const CPoint&) override { events << QStringLiteral("plot %1").arg(event); }
    void OnSeriesEvent(int event, const CPoint&, CChartSerie& series, int pointIndex) override {
        events << QStringLiteral("series%1 %2 at %3").arg(series.GetSerieId()).arg(event).arg(pointIndex);
    }

    // Clearing after joining means each expectation sees only the events since the previous Take.
    std::string Take() {
        const std::string text = events.join(QStringLiteral("; ")).toStdString();
        events.clear();
        return text;
    }

    QStringList events;
};

class RecordingOverlay : public ChartOverlay {
public:
    explicit RecordingOverlay(QStringList& events) : m_events(events) {}
    void Draw(CDC&) override { ++draws; }
    // The overlay writes into the list it was given by reference, so its entries land among the
    // listener's.
    void OnMouseMove(const CPoint& p) override { m_events << QStringLiteral("overlay move %1").arg(p.x); }
    void OnLeftButtonDown(const CPoint& p) override { m_events << QStringLiteral("overlay down %1").arg(p.x); }
    void OnLeftButtonUp(const CPoint& p) override { m_events << QStringLiteral("overlay up %1").arg(p.x); }

    int draws = 0;

private:
    QStringList& m_events;
};

} // namespace

TEST_F(ChartMouseTest, ABandDraggedRightAndDownZoomsToItsValuesAndOneDraggedBackRestores) {
    Drag(Qt::LeftButton, {Pixel(100, 150), Pixel(200, 100), Pixel(300, 50)});
    ExpectRanges(100, 300, 50, 150);
    // The set ranges stay; any band dragged leftward or upward restores them, however small.
    EXPECT_EQ(bottom->GetSetMax(), 600);
    // Dragging from x 300 to 299 is leftward, so even this one-pixel band restores the set ranges.
    Drag(Qt::LeftButton, {Pixel(300, 100), Pixel(299, 90)});
    ExpectRanges(0, 600, 0, 200);
    Drag(Qt::LeftButton, {Pixel(100, 150), Pixel(200, 100)});
    // The values rise from 100 to 101, so on screen the pointer moves up from y 112 to 111; this
    // counts as upward and restores the ranges despite the rightward x.
    Drag(Qt::LeftButton, {Pixel(300, 100), Pixel(310, 101)});
    ExpectRanges(0, 600, 0, 200);
}

TEST_F(ChartMouseTest, AClickOrABandOfOnePixelChangesNothing) {
    // A click, a band with no width and a band with no height.
    const QList<QList<QPoint>> gestures = {
        {Pixel(100, 100)},
        {Pixel(100, 100), Pixel(100, 50)},
        {Pixel(100, 100), Pixel(250, 100)},
    };
    for (const QList<QPoint>& gesture : gestures) {
        Drag(Qt::LeftButton, gesture);
        ExpectRanges(0, 600, 0, 200);
    }
}

TEST_F(ChartMouseTest, ABandNarrowerThanTheMinimumSpanWidensToItFromItsLowerValue) {
    bottom->SetRange(0, 0.12);
    const int x = Pixel(0, 0).x() + 100;
    const double start = bottom->PixelToValue(x);
    // At 0.12 over 600 pixels, two pixels span 0.0004, which is below the 0.001 minimum span.
    ASSERT_LT(bottom->PixelToValue(x + 2) - start, 0.001);
    Drag(Qt::LeftButton, {QPoint(x, Pixel(0, 150).y()), QPoint(x + 2, Pixel(0, 50).y())});
    EXPECT_EQ(bottom->GetMin(), start);
    EXPECT_EQ(bottom->GetMax(), start + 0.001);
    EXPECT_DOUBLE_EQ(left->GetMin(), 50);
}

TEST_F(ChartMouseTest, PanningMovesTheRangesWithThePointerAndBackToWhereItStarted) {
    QTest::mousePress(&chart, Qt::RightButton, {}, Pixel(300, 100));
    QTest::mouseMove(&chart, Pixel(350, 70));
    // The data follows the pointer: right and down shows lower times and higher values.
    ExpectRanges(-50, 550, 30, 230);
    QTest::mouseMove(&chart, Pixel(250, 120));
    // Back at the press point, the ranges return to 0 to 600 and 0 to 200, since panning follows
    // the pointer's offset from the press.
    QTest::mouseMove(&chart, Pixel(300, 100));
    QTest::mouseRelease(&chart, Qt::RightButton, {}, Pixel(300, 100));
    ExpectRanges(0, 600, 0, 200);
    // A move without the button does not pan.
    QTest::mouseMove(&chart, Pixel(400, 150));
    ExpectRanges(0, 600, 0, 200);
}

TEST_F(ChartMouseTest, AResizeRedrawsIntoABitmapOfTheNewSize) {
    EXPECT_EQ(chart.Bitmap().deviceIndependentSize(), QSizeF(kWidth, kHeight));
    chart.resize(400, 300);
    EXPECT_EQ(chart.Bitmap().deviceIndependentSize(), QSizeF(400, 300));
    // The right edge keeps the 3 + 3 + 6 pixels from ChartBench, and the bottom keeps 3 plus the
    // bottom axis's 18-pixel margin.
    EXPECT_EQ(chart.GetPlottingRect().right, 400 - 3 - 3 - 6);
    EXPECT_EQ(chart.GetPlottingRect().bottom, 300 - 3 - 18);
}

TEST_F(ChartMouseTest, TellsTheListenerOfThePartsUnderThePointerAndTheSeriesFromTheHighestIdDown) {
    RecordingListener listener;
    chart.SetMouseListener(&listener);
    auto overlay = std::make_unique<RecordingOverlay>(listener.events);
    RecordingOverlay& overlayRef = *overlay;
    chart.AddOverlay(std::move(overlay));
    // Two series along the same line, both listened to; a third does not tell clicks.
    for (int i = 0; i < 3; ++i) {
        CChartLineSerie* series = chart.AddLineSeries();
        series->AppendPoint(100, 100);
        series->AppendPoint(300, 100);
        series->SetMouseListener(&listener);
        // All three series lie on the same line, but only the first two tell clicks.
        series->SetTellMouse(i < 2, false);
    }
    chart.Redraw();

    const QPoint onLine = Pixel(200, 100);
    QTest::mousePress(&chart, Qt::LeftButton, {}, onLine);
    QTest::mouseRelease(&chart, Qt::LeftButton, {}, onLine);
    // Pixel(200, 100) is widget x 231. Although both listened series lie under the point, the
    // expected text names only series1.
    EXPECT_EQ(listener.Take(), "overlay down 231; plot 2; series1 2 at -1; overlay up 231; plot 1; series1 1 at -1");
    // x 10 is left of the plotting area's left edge at 31, so the pointer is over the left axis
    // labels.
    QTest::mouseMove(&chart, QPoint(10, 100));
    EXPECT_EQ(listener.Take(), "axis0 0");
    // A double click: press, release, double click, release.
    const QPoint end = Pixel(300, 100);
    QTest::mousePress(&chart, Qt::RightButton, {}, end);
    QTest::mouseRelease(&chart, Qt::RightButton, {}, end);
    QTest::mouseDClick(&chart, Qt::RightButton, {}, end);
    QTest::mouseRelease(&chart, Qt::RightButton, {}, end);
    EXPECT_EQ(listener.Take(), "plot 5; series1 5 at 1; plot 4; series1 4 at 1; plot 6; series1 6 at 1; plot 4; "
                               "series1 4 at 1");
    chart.repaint();
    EXPECT_GT(overlayRef.draws, 0);
}
