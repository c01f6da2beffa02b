/*
 * Tests the progress control that draws a filled bar with a centred label made of its window text
 * and a percentage. Each image is rendered over a magenta that the control never paints, and every
 * pixel is classified as bar colour or background colour. Text shows as the opposite colour of the
 * region under it. Further tests count paint events to check when the control repaints, and check
 * that calls from a worker thread reach the GUI thread in order.
 */
#include "platform/widgets/CTextProgressCtrl.h"

#include "platform/DeviceContext.h"
#include "tests/support/EventLoop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QList>
#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 20;
// Any pixel still this colour after rendering was not painted by the control.
const QColor kUnpainted(255, 0, 255);

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Every event is passed on, because the filter returns false. It only counts.
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

class TextProgressTest : public ::testing::Test {
protected:
    TextProgressTest() {
        // The default GUI font is set so the advance measured with QFontMetrics in the tests
        // matches the drawn text.
        bar.setFont(CDC::DefaultGuiFont());
        bar.resize(kWidth, kHeight);
        bar.show();
        // Events are processed so that the first paint after show() is done before any test starts
        // counting paints.
        QCoreApplication::processEvents();
    }

    // What the control paints, over a colour it never uses.
    QImage Render() {
        QImage image(bar.size(), QImage::Format_RGB32);
        image.fill(kUnpainted);
        // Empty render flags leave out the window background, so only what the control paints
        // itself covers kUnpainted.
        bar.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    }

    QColor BarColour() const { return bar.palette().color(QPalette::Highlight); }
    QColor BackgroundColour() const { return bar.palette().color(QPalette::Base); }

    CTextProgressCtrl bar;
};

struct RenderCase {
    const char* prefix;
    int position;
    const char* text;
    // The number of pixel columns, from the left, that the bar fill should cover.
    int barWidth;
};

// Columns where text shows: a pixel in the other region's colour.
QList<int> TextColumns(const QImage& image, int barWidth, const QColor& barColour, const QColor& background) {
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        // Inside the filled width the fill is the bar colour and text is the background colour.
        // Beyond it the two are swapped.
        const QColor fill = x < barWidth ? barColour : background;
        const QColor text = x < barWidth ? background : barColour;
        bool inked = false;
        for (int y = 0; y < image.height(); ++y) {
            const QColor pixel = image.pixelColor(x, y);
            // A pixel in any third colour fails, including unpainted magenta and blended edge
            // pixels.
            EXPECT_TRUE(pixel == fill || pixel == text) << "x " << x << " y " << y;
            inked = inked || pixel == text;
        }
        if (inked)
            columns << x;
    }
    return columns;
}

} // namespace

TEST_F(TextProgressTest, DrawsTheBarAndThePercentageAfterThePrefix) {
    // Position 150 is clamped to 100% and a full bar. Position 37 of 0..100 fills 74 of 200
    // columns. At 0, and at -20 without a prefix, no percentage shows. With the prefix, -20 shows
    // as "-20%" over an empty bar.
    const RenderCase cases[] = {
        {"", 0, "", 0},
        {"", 150, "100%", kWidth},
        {"", 50, "50%", kWidth / 2},
        {"Block:", 0, "Block:", 0},
        {"Block:", 37, "Block:37%", 74},
        {"Block:", -20, "Block:-20%", 0},
        {"", -20, "", 0},
    };
    for (const RenderCase& c : cases) {
        SCOPED_TRACE(std::string(c.prefix) + " at " + std::to_string(c.position));
        bar.SetWindowText(QString::fromUtf8(c.prefix));
        bar.SetRange(0, 100);
        bar.SetPos(c.position);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(bar.DisplayText(), text);

        const QList<int> columns = TextColumns(Render(), c.barWidth, BarColour(), BackgroundColour());
        if (text.isEmpty()) {
            EXPECT_TRUE(columns.isEmpty());
            continue;
        }
        ASSERT_FALSE(columns.isEmpty());
        // The inked span should match the label's font advance within 3 pixels, and its midpoint
        // should sit within 3 pixels of the centre.
        const int inkWidth = columns.last() - columns.first() + 1;
        const int advance = QFontMetrics(bar.font()).horizontalAdvance(text);
        EXPECT_NEAR(inkWidth, advance, 3);
        EXPECT_NEAR((columns.first() + columns.last()) / 2, kWidth / 2, 3);
    }
}

TEST_F(TextProgressTest, TextChangesColourWhereTheBarEndsUnderIt) {
    bar.SetRange(0, 100);
    bar.SetPos(50);
    const QImage image = Render();
    // Counts text pixels drawn in background colour over the bar and in bar colour past it. Both
    // must be non-zero, so a label straddling the bar end at 100 pixels changes colour there.
    int overBar = 0;
    int overBackground = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            overBar += x < kWidth / 2 && image.pixelColor(x, y) == BackgroundColour() ? 1 : 0;
            overBackground += x >= kWidth / 2 && image.pixelColor(x, y) == BarColour() ? 1 : 0;
        }
    EXPECT_GT(overBar, 0);
    EXPECT_GT(overBackground, 0);
}

TEST_F(TextProgressTest, EqualBoundsDrawNothingAndPaintOnlyWhenAsked) {
    bar.SetWindowText(QStringLiteral("Block:"));
    bar.SetRange(0, 0);
    bar.SetPos(5);
    EXPECT_EQ(bar.DisplayText(), u"Block:");
    const QImage image = Render();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(image.pixelColor(x, y), kUnpainted);

    PaintCounter paints(bar);
    bar.update();
    QCoreApplication::processEvents();
    // A second processEvents gives any extra queued paint a chance to arrive, so exactly one paint
    // must follow one update().
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.count, 1);
}

TEST_F(TextProgressTest, RepaintsOnlyWhenTheFilledWidthChanges) {
    bar.SetRange(0, 1000);
    PaintCounter paints(bar);
    bar.SetPos(3);
    // The count rises with no event processing, so a SetPos that changes the filled width repaints
    // at once. 4 of 1000 over 200 pixels is 0.8 pixel, which draws the same width as 3.
    bar.SetPos(4); // 0.8 pixel: the same width
    EXPECT_EQ(paints.count, 1);
    bar.SetPos(5);
    EXPECT_EQ(paints.count, 2);

    // A resize forgets the width drawn last.
    bar.resize(kWidth + 1, kHeight);
    QCoreApplication::processEvents();
    const int afterResize = paints.count;
    // The same position 5 repaints again, because the resize cleared the remembered width.
    bar.SetPos(5);
    EXPECT_EQ(paints.count, afterResize + 1);
}

TEST_F(TextProgressTest, CallsFromAWorkerRunOnTheGuiThreadInOrder) {
    QList<int> previous;
    // The return values are collected on the worker: SetPos gives the previous position 0, and
    // StepIt gives 4.
    ASSERT_TRUE(RunOnWorker([&] {
        bar.SetRange(0, 10);
        bar.SetWindowText(QStringLiteral("Block:"));
        previous << bar.SetPos(4);
        previous << bar.StepIt();
    }));
    // The display reaches 50% of the 0..10 range, which means position 5, only once events run on
    // the GUI thread.
    ASSERT_TRUE(ProcessEventsUntil([&] { return bar.DisplayText() == u"Block:50%"; }));
    EXPECT_EQ(previous, (QList<int>{0, 4}));
    // GetWindowText returns the prefix alone, without the percentage.
    EXPECT_EQ(bar.GetWindowText(), u"Block:");
}
