/*
 * Drives a two-thumb range slider, 0 to 100, through its painting, placing, clamping and mouse
 * dragging. SliderBench makes a slider on a shown parent and waits for the first paint, because
 * the thumbs are placed only then and Set calls before it change nothing. Drag sends press, move
 * and release events to one thumb, flushing posted events after each so the slider's reactions
 * land before the next event. The expected thumb rectangles come from LowThumbAt and HighThumbAt,
 * two pixels per unit on the 228-pixel places.
 */
#include "platform/widgets/SliderBoth.h"

#include "tests/support/EventLoop.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

// 228 pixels long: 200 pixels of track, two pixels per unit.
const CRect kPlace(10, 20, 238, 40);
// 228 pixels tall; the slider takes SliderBoth::kHeight across whatever this place's width is, as
// the first placing test expects.
const CRect kPlaceVertical(10, 20, 40, 248);
// The thumbs' distance from the slider's top (horizontal) or left (vertical) edge.
constexpr int kThumbTop = 8;

// Where a slider of that place puts its thumbs for a value: the low thumb ends one pixel after its value's
// position and the high thumb starts on its own (horizontal); the low thumb hangs below its value and the high
// thumb stands above its own (vertical, values growing upward from 14 pixels above the bottom).
QRect LowThumbAt(Qt::Orientation orientation, int value) {
    // For value 25 the low thumb is at x 55 horizontally and at y 214 - 50 = 164 vertically; at 0
    // it is at x 5, ending at x 14.
    return orientation == Qt::Horizontal ? QRect(2 * value + 5, kThumbTop, 10, 18)
                                         : QRect(kThumbTop, 214 - 2 * value, 18, 10);
}
QRect HighThumbAt(Qt::Orientation orientation, int value) {
    // For value 75 the high thumb is at x 164 horizontally and at y 204 - 150 = 54 vertically; at
    // 100 it is at x 214 or y 4.
    return orientation == Qt::Horizontal ? QRect(2 * value + 14, kThumbTop, 10, 18)
                                         : QRect(kThumbTop, 204 - 2 * value, 18, 10);
}

const char* NameOf(Qt::Orientation orientation) {
    return orientation == Qt::Horizontal ? "horizontal" : "vertical";
}

// Only posted events are delivered; timers and window-system events wait for a real event-loop
// pass.
void Flush() {
    // Calls queued while queued calls run are delivered on the next pass.
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::sendPostedEvents();
}

// Offsets one pixel apart from `from` (excluded) to `to`, as a hand moves the mouse.
std::vector<int> Path(std::vector<int> offsets, int from, int to) {
    // Path({}, 0, 3) gives 1, 2, 3; feeding that result back as Path(..., 30, 0) after a run to 30
    // appends 29 down to 0, a drag there and back.
    for (int x = from; x != to;) {
        x += to > from ? 1 : -1;
        offsets.push_back(x);
    }
    return offsets;
}

void SendMouse(QWidget& widget, QEvent::Type type, const QPoint& global, Qt::MouseButton button,
               Qt::MouseButtons held) {
    // Event positions are given in screen coordinates and turned into the widget's own, as a real
    // pointer would report them.
    const QPoint local = widget.mapFromGlobal(global);
    QMouseEvent event(type, QPointF(local), QPointF(global), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
    // Flushing after each event lets reactions queued by one event land before the next event is
    // sent.
    Flush();
}

// A slider on a shown parent, painted once so its thumbs are placed, with the commands it emitted.
class SliderBench {
public:
    // Members are built in declaration order, so the slider exists before the constructor body
    // creates it on the parent.
    explicit SliderBench(Qt::Orientation orientation = Qt::Horizontal) : orientation(orientation) {
        parent.setGeometry(100, 100, 500, 300);
        slider.Create(&parent, orientation == Qt::Horizontal ? kPlace : kPlaceVertical, orientation);
        // Every Command signal appends its id, so a test can count how many commands a drag
        // emitted.
        QObject::connect(&slider, &SliderBoth::Command, [&](int id) { commands << id; });
        parent.show();
        // Waits until the low thumb has moved to its value-0 place, which happens only at the
        // first paint.
        EXPECT_TRUE(ProcessEventsUntil([&] { return slider.LowThumb().geometry() == LowThumbAt(orientation, 0); }));
    }

    // Looks the thumb up among the slider's children by its Which value and throws if none
    // matches, so a wrong id fails loudly.
    SliderBothBtn& Thumb(int which) {
        for (SliderBothBtn* thumb : slider.findChildren<SliderBothBtn*>())
            if (thumb->Which() == which)
                return *thumb;
        throw std::logic_error("no thumb");
    }

    // Presses the thumb in its middle, moves the pointer along the slider to each offset from there in turn
    // (screen pixels: the thumb moves on under it) and releases it at the last one.
    void Drag(int which, const std::vector<int>& offsets) {
        SliderBothBtn& thumb = Thumb(which);
        // The grab point is fixed at the press; every offset is measured from it, not from where
        // the thumb has moved since.
        const QPoint grab = thumb.mapToGlobal(thumb.rect().center());
        const auto along = [this](int offset) {
            return orientation == Qt::Horizontal ? QPoint(offset, 0) : QPoint(0, offset);
        };
        SendMouse(thumb, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
        for (int offset : offsets)
            SendMouse(thumb, QEvent::MouseMove, grab + along(offset), Qt::NoButton, Qt::LeftButton);
        // With no offsets the release happens where the press did.
        const int last = offsets.empty() ? 0 : offsets.back();
        SendMouse(thumb, QEvent::MouseButtonRelease, grab + along(last), Qt::LeftButton, Qt::NoButton);
    }

    // Paints the slider into a pixmap so its pixels can be checked.
    QImage Render() { return slider.grab().toImage(); }

    Qt::Orientation orientation;
    QWidget parent;
    SliderBoth slider;
    QList<int> commands;
};

// Fixture tests get a horizontal bench already painted, with its members used directly.
class SliderBothTest : public ::testing::Test, public SliderBench {};

} // namespace

TEST(SliderBothPlacing, FirstPaintPlacesTheThumbsAtBothEnds) {
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        SCOPED_TRACE(NameOf(orientation));
        SliderBench bench(orientation);
        EXPECT_EQ(bench.slider.IsHorizontal(), orientation == Qt::Horizontal);
        // The slider's length comes from the place and its cross size is always
        // SliderBoth::kHeight.
        EXPECT_EQ(bench.slider.geometry(), orientation == Qt::Horizontal ? QRect(10, 20, 228, SliderBoth::kHeight)
                                                                         : QRect(10, 20, SliderBoth::kHeight, 228));
        EXPECT_EQ(bench.slider.GetLow(), 0);
        EXPECT_EQ(bench.slider.GetHigh(), 100);
        EXPECT_EQ(bench.slider.LowThumb().geometry(), LowThumbAt(orientation, 0));
        EXPECT_EQ(bench.slider.HighThumb().geometry(), HighThumbAt(orientation, 100));
    }
}

// Each case sets both ends at once on a bench that already painted, so the thumbs move
// immediately.
TEST(SliderBothPlacing, ThumbPositionsOfBothOrientations) {
    struct Case {
        Qt::Orientation orientation;
        int low;
        int high;
        QRect lowThumb;
        QRect highThumb;
    };
    const Case cases[] = {
        {Qt::Horizontal, 0, 100, QRect(5, 8, 10, 18), QRect(214, 8, 10, 18)},
        {Qt::Horizontal, 25, 75, QRect(55, 8, 10, 18), QRect(164, 8, 10, 18)},
        // Meeting, they overlap by one pixel.
        {Qt::Horizontal, 40, 40, QRect(85, 8, 10, 18), QRect(94, 8, 10, 18)},
        {Qt::Horizontal, 100, 100, QRect(205, 8, 10, 18), QRect(214, 8, 10, 18)},
        {Qt::Vertical, 0, 100, QRect(8, 214, 18, 10), QRect(8, 4, 18, 10)},
        {Qt::Vertical, 25, 75, QRect(8, 164, 18, 10), QRect(8, 54, 18, 10)},
        // Meeting, they touch.
        {Qt::Vertical, 40, 40, QRect(8, 134, 18, 10), QRect(8, 124, 18, 10)},
        {Qt::Vertical, 0, 0, QRect(8, 214, 18, 10), QRect(8, 204, 18, 10)},
    };
    // One bench per orientation is kept for all cases; each case sets both ends anew, so earlier
    // cases leave nothing behind.
    SliderBench horizontal(Qt::Horizontal);
    SliderBench vertical(Qt::Vertical);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << NameOf(c.orientation) << " " << c.low << "-" << c.high);
        SliderBoth& slider = c.orientation == Qt::Horizontal ? horizontal.slider : vertical.slider;
        slider.SetThumbs(c.low, c.high, true, true);
        EXPECT_EQ(slider.LowThumb().geometry(), c.lowThumb);
        EXPECT_EQ(slider.HighThumb().geometry(), c.highThumb);
    }
}

// Ticks and the selection band are checked by pixel at values 25 to 75; the value v sits at x = 2v
// + 14, so ticks at x 14, 34, 114 and 214 mark values 0, 10, 50 and 100.
TEST_F(SliderBothTest, DrawsTicksAndTheSelectionOnTheTrack) {
    slider.SetThumbs(25, 75, true, true);
    const QImage image = Render();
    const QRgb face = slider.palette().color(QPalette::Button).rgb();
    const QRgb black = qRgb(0, 0, 0);
    const QRgb grey = qRgb(0xC8, 0xC8, 0xC8);
    const QRgb blue = qRgb(0xA2, 0xD2, 0xFF);
    // Each tick is one pixel wide and three tall, black from y 5 to 7, with the button face above,
    // below and beside it.
    for (int x : {14, 34, 114, 214}) {
        EXPECT_EQ(image.pixel(x, 4), face) << x;
        EXPECT_EQ(image.pixel(x, 5), black) << x;
        EXPECT_EQ(image.pixel(x, 7), black) << x;
        EXPECT_EQ(image.pixel(x, 8), face) << x;
        EXPECT_EQ(image.pixel(x + 1, 6), face) << x;
    }
    // The grey track is one row, y 16, running from x 9 to 218.
    EXPECT_EQ(image.pixel(8, 16), face);
    EXPECT_EQ(image.pixel(9, 16), grey);
    EXPECT_EQ(image.pixel(40, 16), grey);
    EXPECT_EQ(image.pixel(40, 17), face);
    // Between the thumbs the blue selection fills y 16 to 18; x 100 is about value 43, inside 25
    // to 75, while x 40 and x 180 lie outside and stay grey.
    EXPECT_EQ(image.pixel(100, 16), blue);
    EXPECT_EQ(image.pixel(100, 18), blue);
    EXPECT_EQ(image.pixel(100, 19), face);
    EXPECT_EQ(image.pixel(180, 16), grey);
    EXPECT_EQ(image.pixel(218, 16), grey);
    EXPECT_EQ(image.pixel(219, 16), face);
    // The thumbs are silver.
    EXPECT_EQ(image.pixel(slider.LowThumb().x() + 5, 20), qRgb(0xC0, 0xC0, 0xC0));
    // The sampled pixel, five pixels into each thumb at y 20, must be thumb color and not track or
    // selection color.
    EXPECT_EQ(image.pixel(slider.HighThumb().x() + 5, 20), qRgb(0xC0, 0xC0, 0xC0));
}

// A vertical slider draws ticks and a framed track but no selection band between the thumbs.
TEST(SliderBothPaint, AVerticalSliderDrawsTicksAndAFrameWithoutTheSelection) {
    SliderBench bench(Qt::Vertical);
    // Thumbs between the ticks.
    bench.slider.SetThumbs(25, 70, true, true);
    const QImage image = bench.Render();
    const QRgb face = bench.slider.palette().color(QPalette::Button).rgb();
    const QRgb black = qRgb(0, 0, 0);
    const QRgb blue = qRgb(0, 0, 0xFF);
    // Eleven ticks 20 pixels apart from the bottom end up; the first, middle and last one are longer.
    for (int i = 0; i <= 10; ++i) {
        // Value v sits at y = 214 - 2v, so a tick every 10 units is 20 pixels apart: y 214 for 0
        // up to y 14 for 100.
        const int y = 214 - 20 * i;
        const bool longer = i % 5 == 0;
        SCOPED_TRACE(y);
        EXPECT_EQ(image.pixel(4, y), face);
        EXPECT_EQ(image.pixel(5, y), black);
        EXPECT_EQ(image.pixel(7, y), black);
        // Longer ticks reach x 10, shorter ones stop at x 7.
        EXPECT_EQ(image.pixel(8, y), longer ? black : face);
        EXPECT_EQ(image.pixel(10, y), longer ? black : face);
        EXPECT_EQ(image.pixel(11, y), face);
        EXPECT_EQ(image.pixel(6, y + 1), face);
    }
    // The frame from (16, 9) to (19, 219): black at the top and left, blue at the right and bottom.
    EXPECT_EQ(image.pixel(16, 9), black);
    EXPECT_EQ(image.pixel(17, 9), black);
    EXPECT_EQ(image.pixel(16, 100), black);
    EXPECT_EQ(image.pixel(18, 100), blue);
    EXPECT_EQ(image.pixel(18, 9), blue);
    EXPECT_EQ(image.pixel(17, 218), blue);
    EXPECT_EQ(image.pixel(16, 219), face);
    EXPECT_EQ(image.pixel(16, 8), face);
    EXPECT_EQ(image.pixel(19, 100), face);
    // Inside the frame the selection is not shown.
    EXPECT_EQ(image.pixel(17, 100), face);
    // The thumbs are silver.
    const QRgb silver = qRgb(0xC0, 0xC0, 0xC0);
    // A point 10 pixels right and 5 down from each thumb's corner lies inside the thumb, clear of
    // the frame and ticks.
    EXPECT_EQ(image.pixel(bench.slider.LowThumb().geometry().topLeft() + QPoint(10, 5)), silver);
    EXPECT_EQ(image.pixel(bench.slider.HighThumb().geometry().topLeft() + QPoint(10, 5)), silver);
}

// Requests are clamped to 0..100, and a low end above the high end is brought down to it: 70 and
// 40 give 40 and 40.
TEST_F(SliderBothTest, ClampsRequestsToTheRangeAndKeepsTheThumbsInOrder) {
    struct Case {
        int low;
        int high;
        bool moveLow;
        bool moveHigh;
        int expectedLow;
        int expectedHigh;
    };
    // With only the high end moving, the low end keeps 0 and the high end takes the larger
    // requested value: 20 and 10 give 0 and 20.
    const Case cases[] = {
        {-5, 120, true, true, 0, 100},   {30, 60, true, true, 30, 60}, {70, 40, true, true, 40, 40},
        {70, 100, true, false, 70, 100}, {20, 10, false, true, 0, 20}, {50, 30, false, true, 0, 50},
    };
    for (const Case& c : cases) {
        // Each case starts from 0..100 so earlier cases do not change the outcome.
        slider.SetThumbs(0, 100, true, true);
        slider.SetThumbs(c.low, c.high, c.moveLow, c.moveHigh);
        EXPECT_EQ(slider.GetLow(), c.expectedLow) << c.low << " " << c.high;
        EXPECT_EQ(slider.GetHigh(), c.expectedHigh) << c.low << " " << c.high;
    }
    slider.SetThumbs(30, 60, true, true);
    slider.SetLowThumb(40);
    EXPECT_EQ(slider.GetLow(), 40);
    // After 30..60, SetLowThumb(40) is expected to leave the high end at 100, not 60.
    EXPECT_EQ(slider.GetHigh(), 100);
}

// At two pixels per unit a drag moves its end by half the pixels, rounded down: 41 pixels give 20
// units, -60 give -30, and one pixel gives none.
TEST(SliderBothDrag, DraggingAThumbMovesItsEndInWholeUnits) {
    struct Case {
        const char* name;
        Qt::Orientation orientation;
        int which;
        std::vector<int> path;
        int expectedLow;
        int expectedHigh;
        int commands;
    };
    const Qt::Orientation across = Qt::Horizontal;
    const Qt::Orientation upright = Qt::Vertical;
    // A drag that ends where it started, or on the same value, emits no command; going past the
    // other thumb stops there.
    const Case cases[] = {
        {"less than a unit", across, SliderBothBtn::kLow, {1}, 0, 100, 0},
        {"low right", across, SliderBothBtn::kLow, Path({}, 0, 41), 20, 100, 1},
        {"high left", across, SliderBothBtn::kHigh, Path({}, 0, -60), 0, 70, 1},
        {"there and back", across, SliderBothBtn::kLow, Path(Path({}, 0, 30), 30, 0), 0, 100, 0},
        {"one jump", across, SliderBothBtn::kLow, {50}, 25, 100, 1},
        {"low past high", across, SliderBothBtn::kLow, Path({}, 0, 300), 100, 100, 1},
        {"high past low", across, SliderBothBtn::kHigh, Path({}, 0, -300), 0, 0, 1},
        // Values grow upward.
        {"vertical less than a unit", upright, SliderBothBtn::kLow, {-1}, 0, 100, 0},
        {"vertical low up", upright, SliderBothBtn::kLow, Path({}, 0, -41), 20, 100, 1},
        {"vertical high down", upright, SliderBothBtn::kHigh, Path({}, 0, 60), 0, 70, 1},
        {"vertical low down stays", upright, SliderBothBtn::kLow, Path({}, 0, 30), 0, 100, 0},
        {"vertical there and back", upright, SliderBothBtn::kHigh, Path(Path({}, 0, 30), 30, 0), 0, 100, 0},
        {"vertical one jump", upright, SliderBothBtn::kHigh, {50}, 0, 75, 1},
        {"vertical low past high", upright, SliderBothBtn::kLow, Path({}, 0, -300), 100, 100, 1},
        {"vertical high past low", upright, SliderBothBtn::kHigh, Path({}, 0, 300), 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SliderBench bench(c.orientation);
        bench.Drag(c.which, c.path);
        EXPECT_EQ(bench.slider.GetLow(), c.expectedLow);
        EXPECT_EQ(bench.slider.GetHigh(), c.expectedHigh);
        // One Command per drag that changes a value, whatever the number of moves in it.
        EXPECT_EQ(bench.commands.size(), c.commands);
        // After the release the thumb must no longer be dragging, or the next press would continue
        // the old drag.
        EXPECT_FALSE(bench.Thumb(c.which).IsDragging());
        // The thumbs sit where their values put them.
        EXPECT_EQ(bench.slider.LowThumb().geometry(), LowThumbAt(c.orientation, c.expectedLow));
        EXPECT_EQ(bench.slider.HighThumb().geometry(), HighThumbAt(c.orientation, c.expectedHigh));
    }
}

// The low thumb dragged 200 pixels from 0 stops at the high end, 30, leaving the high thumb at 2 *
// 30 + 14 = 74.
TEST_F(SliderBothTest, TheLowThumbStopsAtTheHighOne) {
    slider.SetThumbs(0, 30, true, true);
    Drag(SliderBothBtn::kLow, Path({}, 0, 200));
    EXPECT_EQ(slider.GetLow(), 30);
    EXPECT_EQ(slider.GetHigh(), 30);
    EXPECT_EQ(slider.HighThumb().x(), 74);
    ASSERT_EQ(commands, QList<int>{SliderBoth::kCommandId});
}

// Moving to a new place keeps the values and places the thumbs by the new scale: 428 pixels long
// gives four pixels per unit, so value 25 puts the low thumb at x 4 * 25 + 5 = 105.
TEST(SliderBothMove, AResizeKeepsTheValuesAndMovesTheThumbs) {
    struct Case {
        Qt::Orientation orientation;
        CRect place;
        QRect geometry;
        QRect lowThumb;
        QRect highThumb;
    };
    // 428 pixels long: four pixels per unit.
    const Case cases[] = {
        {Qt::Horizontal, CRect(10, 30, 438, 35), QRect(10, 30, 428, SliderBoth::kHeight), QRect(105, 8, 10, 18),
         QRect(314, 8, 10, 18)},
        {Qt::Vertical, CRect(10, 30, 99, 458), QRect(10, 30, SliderBoth::kHeight, 428), QRect(8, 314, 18, 10),
         QRect(8, 104, 18, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.orientation));
        SliderBench bench(c.orientation);
        bench.slider.SetThumbs(25, 75, true, true);
        bench.slider.MoveTo(c.place);
        EXPECT_EQ(bench.slider.geometry(), c.geometry);
        EXPECT_EQ(bench.slider.GetLow(), 25);
        EXPECT_EQ(bench.slider.GetHigh(), 75);
        EXPECT_EQ(bench.slider.LowThumb().geometry(), c.lowThumb);
        EXPECT_EQ(bench.slider.HighThumb().geometry(), c.highThumb);
    }
}

// At 20 pixels long the track has no room for units, so a drag changes neither end and emits no
// command.
TEST_F(SliderBothTest, ATrackTooNarrowForUnitsIgnoresDrags) {
    slider.MoveTo(CRect(10, 20, 30, 40));
    Drag(SliderBothBtn::kHigh, Path({}, 0, -10));
    EXPECT_EQ(slider.GetLow(), 0);
    EXPECT_EQ(slider.GetHigh(), 100);
    EXPECT_TRUE(commands.isEmpty());
}

// Never shown, so never painted: Set calls before the first paint leave the ends at 0 and 100.
TEST(SliderBothUnpainted, ChangesNothingBeforeItsFirstPaint) {
    QWidget parent;
    SliderBoth slider;
    slider.Create(&parent, kPlace);
    slider.SetLowThumb(50);
    slider.SetThumbs(10, 20, true, true);
    EXPECT_EQ(slider.GetLow(), 0);
    EXPECT_EQ(slider.GetHigh(), 100);
}
