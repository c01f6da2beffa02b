/*
 * Tests the balloon tip window: delayed showing with its pointer on an anchor, its shaped and
 * painted body, and an optional icon. A watch timer hides the tip once the cursor moves, and tools
 * registered with AddTool show their text as relayed mouse moves pass over them. Timers are fired
 * by calling OnTimer directly, and ActiveTimer reports which one is pending, with 0 for none.
 */
#include "platform/widgets/CXInfoTip.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPixmap>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A shown top-level window at a known place on the screen.
std::unique_ptr<QWidget> MakeWindow(const QRect& geometry) {
    auto window = std::make_unique<QWidget>();
    window->setGeometry(geometry);
    window->show();
    // Events are processed so the window is shown at its geometry before the tests rely on screen
    // positions.
    QCoreApplication::processEvents();
    return window;
}

void MoveMouse(CXInfoTip& tip, const QPoint& global) {
    QCursor::setPos(global);
    // The local position is left empty; the test passes only a global position along with the
    // event.
    const QMouseEvent move(QEvent::MouseMove, QPointF(), QPointF(global), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    tip.RelayEvent(&move);
}

// Where the pointer's tip lies, in screen coordinates.
QPoint PointerTip(const QWidget& tip) {
    return tip.geometry().topLeft() + QPoint(tip.width() - 12, tip.height() - 10);
}

QIcon RedIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

class InfoTipTest : public ::testing::Test {
protected:
    // The owner window covers (20, 20) to (120, 80), and the cursor is parked at (5, 5), outside
    // it and every tool window.
    InfoTipTest() : owner(MakeWindow(QRect(20, 20, 100, 60))) {
        tip.Create(owner.get());
        QCursor::setPos(QPoint(5, 5));
    }

    // The tip as shown when its show timer fires.
    void ShowNow(const QString& text, const QPoint& anchor) {
        tip.Show(text, &anchor);
        tip.OnTimer(CXInfoTip::kShowTimer);
    }

    std::unique_ptr<QWidget> owner;
    CXInfoTip tip;
};

} // namespace

TEST_F(InfoTipTest, AppearsWhenTheShowTimerFiresWithItsPointerOnTheAnchor) {
    const QPoint anchor(400, 300);
    tip.Show(QStringLiteral("D0..D7999"), &anchor);
    EXPECT_FALSE(tip.isVisible());
    EXPECT_EQ(tip.ActiveTimer(), CXInfoTip::kShowTimer);
    // The show timer waits 500 ms. Once it fires, a watch timer with the same interval takes over.
    EXPECT_EQ(tip.ActiveTimerInterval(), 500);

    tip.OnTimer(CXInfoTip::kShowTimer);
    ASSERT_TRUE(tip.isVisible());
    EXPECT_EQ(PointerTip(tip), anchor);
    EXPECT_EQ(tip.ActiveTimer(), CXInfoTip::kWatchTimer);
    EXPECT_EQ(tip.ActiveTimerInterval(), 500);

    // The window takes the balloon's shape: the pointer narrows to its tip, the corners are rounded.
    const QRegion shape = tip.mask();
    // On the row 12 pixels above the bottom, only the narrow pointer is inside the mask: column
    // width - 13 is in it, while width - 11 and width - 40 are out. The rounded top-left corner is
    // cut away.
    const int pointerRow = tip.height() - 12;
    EXPECT_TRUE(shape.contains(QPoint(tip.width() - 13, pointerRow)));
    EXPECT_FALSE(shape.contains(QPoint(tip.width() - 11, pointerRow)));
    EXPECT_FALSE(shape.contains(QPoint(tip.width() - 40, pointerRow)));
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));

    const QImage image = tip.grab().toImage();
    const int middle = (tip.height() - 25) / 2;
    // Across the body's middle row, column 0 is the Shadow border, column 1 is Midlight, and
    // column 3 is already the pale yellow fill.
    EXPECT_EQ(image.pixel(0, middle), tip.palette().color(QPalette::Shadow).rgb());
    EXPECT_EQ(image.pixel(1, middle), tip.palette().color(QPalette::Midlight).rgb());
    EXPECT_EQ(image.pixel(3, middle), qRgb(255, 255, 200));
    int text = 0;
    for (int y = 10; y < tip.height() - 35; ++y)
        for (int x = 12; x < tip.width() - 12; ++x)
            text += image.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
    // More than 20 black pixels inside the body margins show that the text was drawn.
    EXPECT_GT(text, 20);
}

TEST_F(InfoTipTest, AnIconIsDrawnLeftOfTheTextAndWidensTheTip) {
    const QPoint anchor(400, 300);
    ShowNow(QStringLiteral("M100"), anchor);
    const QSize plain = tip.size();

    tip.SetIcon(RedIcon());
    ShowNow(QStringLiteral("M100"), anchor);
    // The 32-pixel icon widens the tip by 37 pixels and leaves its height alone, while the pointer
    // stays on the anchor, so the body shifts left.
    EXPECT_EQ(tip.width(), plain.width() + 37);
    EXPECT_EQ(tip.height(), plain.height());
    EXPECT_EQ(PointerTip(tip), anchor);
    const QImage image = tip.grab().toImage();
    EXPECT_EQ(image.pixelColor(12, 10), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(12 + 31, 10 + 31), QColor(Qt::red));
    // The icon covers exactly 32 by 32 pixels from (12, 10).
    EXPECT_NE(image.pixelColor(12 + 32, 10 + 31), QColor(Qt::red));

    tip.SetIcon(QIcon());
    ShowNow(QStringLiteral("M100"), anchor);
    // An empty icon restores the plain size.
    EXPECT_EQ(tip.size(), plain);
}

TEST_F(InfoTipTest, HidesWhenTheCursorLeavesItsPlace) {
    QCursor::setPos(QPoint(200, 200));
    ShowNow(QStringLiteral("X0"), QPoint(300, 300));
    // The cursor was at (200, 200) when the tip appeared. While it has not moved, the watch timer
    // keeps the tip visible.
    tip.OnTimer(CXInfoTip::kWatchTimer);
    EXPECT_TRUE(tip.isVisible());

    QCursor::setPos(QPoint(201, 200));
    tip.OnTimer(CXInfoTip::kWatchTimer);
    // A single pixel of movement hides the tip and stops every timer.
    EXPECT_FALSE(tip.isVisible());
    EXPECT_EQ(tip.ActiveTimer(), 0);
}

TEST_F(InfoTipTest, FollowsTheMouseFromToolToToolAndHidesOverOtherWindows) {
    const auto first = MakeWindow(QRect(200, 200, 81, 30));
    const auto second = MakeWindow(QRect(400, 200, 60, 30));
    const auto other = MakeWindow(QRect(600, 200, 60, 30));
    tip.AddTool(first.get(), QStringLiteral("first"));
    tip.AddTool(second.get(), QStringLiteral("second"));

    MoveMouse(tip, QPoint(220, 215));
    EXPECT_FALSE(tip.isVisible());
    ASSERT_EQ(tip.ActiveTimer(), CXInfoTip::kShowTimer);
    tip.OnTimer(CXInfoTip::kShowTimer);
    ASSERT_TRUE(tip.isVisible());
    // The first tool spans x 200 to 280, so its top centre is (240, 200), and the pointer lands 2
    // pixels above it.
    EXPECT_EQ(PointerTip(tip), QPoint(240, 198));

    // On the second tool the tip stays where it is until the show delay has passed.
    MoveMouse(tip, QPoint(410, 215));
    EXPECT_TRUE(tip.isVisible());
    EXPECT_EQ(PointerTip(tip), QPoint(240, 198));
    ASSERT_EQ(tip.ActiveTimer(), CXInfoTip::kShowTimer);
    tip.OnTimer(CXInfoTip::kShowTimer);
    EXPECT_EQ(PointerTip(tip), QPoint(430, 198));

    // The third window is no tool, so moving over it hides the tip and cancels every timer.
    MoveMouse(tip, QPoint(610, 215));
    EXPECT_FALSE(tip.isVisible());
    EXPECT_EQ(tip.ActiveTimer(), 0);
}

TEST_F(InfoTipTest, AButtonPressHidesTheTipAndDropsAPendingShow) {
    const auto tool = MakeWindow(QRect(200, 200, 80, 30));
    tip.AddTool(tool.get(), QStringLiteral("tool"));
    MoveMouse(tip, QPoint(220, 215));
    tip.OnTimer(CXInfoTip::kShowTimer);
    ASSERT_TRUE(tip.isVisible());

    int x = 220;
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        // x increases each time so every relay is a real move, which restarts the show timer
        // before the press.
        MoveMouse(tip, QPoint(++x, 215));
        ASSERT_EQ(tip.ActiveTimer(), CXInfoTip::kShowTimer);
        const QMouseEvent press(QEvent::MouseButtonPress, QPointF(), QPointF(QCursor::pos()), button, button,
                                Qt::NoModifier);
        tip.RelayEvent(&press);
        EXPECT_FALSE(tip.isVisible());
        EXPECT_EQ(tip.ActiveTimer(), 0);
    }
}
