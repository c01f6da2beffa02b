/*
 * Tests the edit that owns a CXInfoTip and shows its tip text when the mouse hovers over it. An
 * empty tip text must leave the tip uncreated and unscheduled. A non-empty one creates the tip in
 * a fixed Courier New font, starts a 200 ms show timer on hover, and hides the tip on a button
 * press. The tests fire the timer by calling OnTimer directly instead of waiting.
 */
#include "platform/widgets/CTipEdit.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TipEditTest : public ::testing::Test {
protected:
    TipEditTest() {
        window.setGeometry(100, 100, 200, 40);
        edit.setGeometry(10, 10, 150, 20);
        window.show();
        QCoreApplication::processEvents();
        // The cursor is parked at (5, 5), outside the window at (100, 100), so no hover happens
        // before a test asks for one.
        QCursor::setPos(QPoint(5, 5));
    }

    // A real mouse move over the middle of the edit.
    void HoverEdit() {
        const QPoint local = edit.rect().center();
        QCursor::setPos(edit.mapToGlobal(local));
        // The move event is sent straight to the edit with the cursor already at the same global
        // point, so the edit reacts before the call returns.
        QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(edit.mapToGlobal(local)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&edit, &move);
    }

    QWidget window;
    CTipEdit edit{&window};
};

} // namespace

TEST_F(TipEditTest, AnEmptyTipTextNeverShowsATip) {
    edit.SetTipText(QString());
    HoverEdit();
    EXPECT_FALSE(edit.Tip().IsCreated());
    // ActiveTimer 0 means no timer is pending.
    EXPECT_EQ(edit.Tip().ActiveTimer(), 0);
    EXPECT_FALSE(edit.Tip().isVisible());
}

TEST_F(TipEditTest, ShowsItsTipInCourierNewAfter200Milliseconds) {
    edit.SetTipText(QStringLiteral("1..255"));
    ASSERT_TRUE(edit.Tip().IsCreated());
    const QFont& font = edit.Tip().GetFont();
    EXPECT_EQ(font.family(), u"Courier New");
    EXPECT_EQ(font.pixelSize(), 15);
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_FALSE(font.italic() || font.underline() || font.strikeOut());

    HoverEdit();
    EXPECT_FALSE(edit.Tip().isVisible());
    // The edit's show delay is 200 ms, not the 500 ms the tip uses by itself.
    ASSERT_EQ(edit.Tip().ActiveTimer(), CXInfoTip::kShowTimer);
    EXPECT_EQ(edit.Tip().ActiveTimerInterval(), 200);
    edit.Tip().OnTimer(CXInfoTip::kShowTimer);
    ASSERT_TRUE(edit.Tip().isVisible());
    const QPoint top = edit.mapToGlobal(QPoint(edit.width() / 2, -2));
    // The pointer tip, at (width - 12, height - 10) from the tip's top-left, lands 2 pixels above
    // the top centre of the edit.
    EXPECT_EQ(edit.Tip().geometry().topLeft() + QPoint(edit.Tip().width() - 12, edit.Tip().height() - 10), top);

    QTest::mousePress(&edit, Qt::LeftButton);
    EXPECT_FALSE(edit.Tip().isVisible());
}
