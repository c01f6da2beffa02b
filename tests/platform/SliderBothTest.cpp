#include "platform/widgets/SliderBoth.h"

#include "tests/support/EventLoop.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

// 228 pixels wide: 200 pixels of track, two pixels per unit.
const CRect kPlace(10, 20, 238, 40);
constexpr int kThumbTop = 8;

void Flush() {
    // Calls queued while queued calls run are delivered on the next pass.
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::sendPostedEvents();
}

// Offsets one pixel apart from `from` (excluded) to `to`, as a hand moves the mouse.
std::vector<int> Path(std::vector<int> offsets, int from, int to) {
    for (int x = from; x != to;) {
        x += to > from ? 1 : -1;
        offsets.push_back(x);
    }
    return offsets;
}

void SendMouse(QWidget& widget, QEvent::Type type, const QPoint& global, Qt::MouseButton button,
               Qt::MouseButtons held) {
    const QPoint local = widget.mapFromGlobal(global);
    QMouseEvent event(type, QPointF(local), QPointF(global), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
    Flush();
}

// A slider on a shown parent, painted once so its thumbs are placed, with the commands it emitted.
class SliderBench {
public:
    SliderBench() {
        parent.setGeometry(100, 100, 500, 80);
        slider.Create(&parent, kPlace);
        QObject::connect(&slider, &SliderBoth::Command, [&](int id) { commands << id; });
        parent.show();
        EXPECT_TRUE(ProcessEventsUntil([&] { return slider.LowThumb().y() == kThumbTop; }));
    }

    SliderBothBtn& Thumb(int which) {
        for (SliderBothBtn* thumb : slider.findChildren<SliderBothBtn*>())
            if (thumb->Which() == which)
                return *thumb;
        throw std::logic_error("no thumb");
    }

    // Presses the thumb a few pixels in, moves the pointer to each offset from there in turn (screen pixels:
    // the thumb moves on under it) and releases it at the last one.
    void Drag(int which, const std::vector<int>& offsets) {
        SliderBothBtn& thumb = Thumb(which);
        const QPoint grab = thumb.mapToGlobal(QPoint(5, 9));
        SendMouse(thumb, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
        for (int offset : offsets)
            SendMouse(thumb, QEvent::MouseMove, grab + QPoint(offset, 0), Qt::NoButton, Qt::LeftButton);
        const int last = offsets.empty() ? 0 : offsets.back();
        SendMouse(thumb, QEvent::MouseButtonRelease, grab + QPoint(last, 0), Qt::LeftButton, Qt::NoButton);
    }

    QImage Render() { return slider.grab().toImage(); }

    QWidget parent;
    SliderBoth slider;
    QList<int> commands;
};

class SliderBothTest : public ::testing::Test, public SliderBench {};

} // namespace

TEST_F(SliderBothTest, FirstPaintPlacesTheThumbsAtBothEnds) {
    EXPECT_EQ(slider.geometry(), QRect(10, 20, 228, SliderBoth::kHeight));
    EXPECT_EQ(slider.GetLow(), 0);
    EXPECT_EQ(slider.GetHigh(), 100);
    // The low thumb ends one pixel after its value's position, the high thumb starts on its own.
    EXPECT_EQ(slider.LowThumb().geometry(), QRect(5, kThumbTop, 10, 18));
    EXPECT_EQ(slider.HighThumb().geometry(), QRect(214, kThumbTop, 10, 18));
}

TEST_F(SliderBothTest, DrawsTicksAndTheSelectionOnTheTrack) {
    slider.SetThumbs(25, 75, true, true);
    const QImage image = Render();
    const QRgb face = slider.palette().color(QPalette::Button).rgb();
    const QRgb black = qRgb(0, 0, 0);
    const QRgb grey = qRgb(0xC8, 0xC8, 0xC8);
    const QRgb blue = qRgb(0xA2, 0xD2, 0xFF);
    for (int x : {14, 34, 114, 214}) {
        EXPECT_EQ(image.pixel(x, 4), face) << x;
        EXPECT_EQ(image.pixel(x, 5), black) << x;
        EXPECT_EQ(image.pixel(x, 7), black) << x;
        EXPECT_EQ(image.pixel(x, 8), face) << x;
        EXPECT_EQ(image.pixel(x + 1, 6), face) << x;
    }
    EXPECT_EQ(image.pixel(8, 16), face);
    EXPECT_EQ(image.pixel(9, 16), grey);
    EXPECT_EQ(image.pixel(40, 16), grey);
    EXPECT_EQ(image.pixel(40, 17), face);
    EXPECT_EQ(image.pixel(100, 16), blue);
    EXPECT_EQ(image.pixel(100, 18), blue);
    EXPECT_EQ(image.pixel(100, 19), face);
    EXPECT_EQ(image.pixel(180, 16), grey);
    EXPECT_EQ(image.pixel(218, 16), grey);
    EXPECT_EQ(image.pixel(219, 16), face);
    // The thumbs are silver.
    EXPECT_EQ(image.pixel(slider.LowThumb().x() + 5, 20), qRgb(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(image.pixel(slider.HighThumb().x() + 5, 20), qRgb(0xC0, 0xC0, 0xC0));
}

TEST_F(SliderBothTest, ClampsRequestsToTheRangeAndKeepsTheThumbsInOrder) {
    struct Case {
        int low;
        int high;
        bool moveLow;
        bool moveHigh;
        int expectedLow;
        int expectedHigh;
    };
    const Case cases[] = {
        {-5, 120, true, true, 0, 100},   {30, 60, true, true, 30, 60}, {70, 40, true, true, 40, 40},
        {70, 100, true, false, 70, 100}, {20, 10, false, true, 0, 20}, {50, 30, false, true, 0, 50},
    };
    for (const Case& c : cases) {
        slider.SetThumbs(0, 100, true, true);
        slider.SetThumbs(c.low, c.high, c.moveLow, c.moveHigh);
        EXPECT_EQ(slider.GetLow(), c.expectedLow) << c.low << " " << c.high;
        EXPECT_EQ(slider.GetHigh(), c.expectedHigh) << c.low << " " << c.high;
    }
    slider.SetThumbs(30, 60, true, true);
    slider.SetLowThumb(40);
    EXPECT_EQ(slider.GetLow(), 40);
    EXPECT_EQ(slider.GetHigh(), 100);
}

TEST(SliderBothDrag, DraggingAThumbMovesItsEndInWholeUnits) {
    struct Case {
        const char* name;
        int which;
        std::vector<int> path;
        int expectedLow;
        int expectedHigh;
        int commands;
    };
    const Case cases[] = {
        {"less than a unit", SliderBothBtn::kLow, {1}, 0, 100, 0},
        {"low right", SliderBothBtn::kLow, Path({}, 0, 41), 20, 100, 1},
        {"high left", SliderBothBtn::kHigh, Path({}, 0, -60), 0, 70, 1},
        {"there and back", SliderBothBtn::kLow, Path(Path({}, 0, 30), 30, 0), 0, 100, 0},
        {"one jump", SliderBothBtn::kLow, {50}, 25, 100, 1},
        {"low past high", SliderBothBtn::kLow, Path({}, 0, 300), 100, 100, 1},
        {"high past low", SliderBothBtn::kHigh, Path({}, 0, -300), 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SliderBench bench;
        bench.Drag(c.which, c.path);
        EXPECT_EQ(bench.slider.GetLow(), c.expectedLow);
        EXPECT_EQ(bench.slider.GetHigh(), c.expectedHigh);
        EXPECT_EQ(bench.commands.size(), c.commands);
        EXPECT_FALSE(bench.Thumb(c.which).IsDragging());
        // The thumbs sit where their values put them.
        EXPECT_EQ(bench.slider.LowThumb().x() + 10, 2 * bench.slider.GetLow() + 15);
        EXPECT_EQ(bench.slider.HighThumb().x(), 2 * bench.slider.GetHigh() + 14);
    }
}

TEST_F(SliderBothTest, TheLowThumbStopsAtTheHighOne) {
    slider.SetThumbs(0, 30, true, true);
    Drag(SliderBothBtn::kLow, Path({}, 0, 200));
    EXPECT_EQ(slider.GetLow(), 30);
    EXPECT_EQ(slider.GetHigh(), 30);
    EXPECT_EQ(slider.HighThumb().x(), 74);
    ASSERT_EQ(commands, QList<int>{SliderBoth::kCommandId});
}

TEST_F(SliderBothTest, AResizeKeepsTheValuesAndMovesTheThumbs) {
    slider.SetThumbs(25, 75, true, true);
    slider.MoveTo(CRect(10, 30, 438, 35));
    EXPECT_EQ(slider.geometry(), QRect(10, 30, 428, SliderBoth::kHeight));
    EXPECT_EQ(slider.GetLow(), 25);
    EXPECT_EQ(slider.GetHigh(), 75);
    EXPECT_EQ(slider.LowThumb().geometry(), QRect(105, kThumbTop, 10, 18));
    EXPECT_EQ(slider.HighThumb().geometry(), QRect(314, kThumbTop, 10, 18));
}

TEST_F(SliderBothTest, ATrackTooNarrowForUnitsIgnoresDrags) {
    slider.MoveTo(CRect(10, 20, 30, 40));
    Drag(SliderBothBtn::kHigh, Path({}, 0, -10));
    EXPECT_EQ(slider.GetLow(), 0);
    EXPECT_EQ(slider.GetHigh(), 100);
    EXPECT_TRUE(commands.isEmpty());
}

TEST(SliderBothUnpainted, ChangesNothingBeforeItsFirstPaint) {
    QWidget parent;
    SliderBoth slider;
    slider.Create(&parent, kPlace);
    slider.SetLowThumb(50);
    slider.SetThumbs(10, 20, true, true);
    EXPECT_EQ(slider.GetLow(), 0);
    EXPECT_EQ(slider.GetHigh(), 100);
}
