// The detachable tab window: tabs dragged off the strip float in windows of their own, come back at their place
// when dropped on the strip or closed, and the active tab follows the window in front.
#include "platform/widgets/CBCGPTabWnd.h"

#include "tests/support/EventLoop.h"
#include "tests/support/TabDrag.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTabBar>
#include <gtest/gtest.h>
#include <memory>

namespace {

class CBCGPTabWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(500, 300);
        tabs = new CBCGPTabWnd(&window);
        tabs->setTabPosition(QTabWidget::South);
        tabs->resize(500, 300);
        for (const char* text : {"a", "b", "c"})
            tabs->AddTab(new QLabel(QString::fromLatin1(text)), QString::fromLatin1(text), true);
        tabs->AddTab(new QLabel(QStringLiteral("fixed")), QStringLiteral("fixed"), false);
        window.show();
        ASSERT_TRUE(TabDrag::BringToFront(window));
    }

    QStringList Strip() const {
        QStringList texts;
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
        return texts;
    }
    QWidget* Page(const QString& text) const {
        for (auto* label : tabs->findChildren<QLabel*>())
            if (label->text() == text)
                return label;
        return nullptr;
    }
    // Deletes what was closed, as the event loop does.
    static void Settle() {
        QApplication::processEvents();
        // Any deleteLater queued by a close is delivered here, so QPointer checks made after
        // Settle see the windows as deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The window is declared before the tab window pointer; the tab window is its child, so
    // destroying the window deletes it.
    QWidget window;
    CBCGPTabWnd* tabs = nullptr;
};

} // namespace

TEST_F(CBCGPTabWndTest, ATabDraggedOffTheStripFloatsInAWindowOfItsOwn) {
    // Used in the second case: half the strip height plus kDropDistance, less 2 pixels, keeps the
    // drop just short of the distance at which a tab leaves the strip.
    const int stripHeight = tabs->tabBar()->height();
    const struct {
        const char* tab;
        QPoint offset;
        bool floats;
    } cases[] = {
        {"b", QPoint(300, 0), false},                                              // along the strip
        {"b", QPoint(0, 2 - stripHeight / 2 - CBCGPTabWnd::kDropDistance), false}, // just above it
        {"fixed", QPoint(0, -150), false},                                         // not detachable
        {"b", QPoint(60, -150), true},
    };
    // Every case starts from the fixture's strip, because each case that does not float leaves it
    // unchanged and the one that floats comes last.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        QWidget* page = Page(QString::fromLatin1(c.tab));
        // DragOff returns the new floating window, or nullptr when the tab stayed on the strip.
        QWidget* floating = TabDrag::DragOff(*tabs, tabs->indexOf(page), c.offset);
        if (!c.floats) {
            EXPECT_EQ(floating, nullptr);
            EXPECT_EQ(Strip(), (QStringList{"a", "b", "c", "fixed"}));
            continue;
        }
        ASSERT_NE(floating, nullptr);
        EXPECT_EQ(Strip(), (QStringList{"a", "c", "fixed"}));
        EXPECT_TRUE(floating->isWindow());
        EXPECT_TRUE(floating->isVisible());
        EXPECT_EQ(floating->windowTitle(), QStringLiteral("b"));
        // The page itself is moved into the floating window, not a copy.
        EXPECT_EQ(page->window(), floating);
        EXPECT_TRUE(page->isVisible());
        // It lies where the tab was dropped, in front.
        EXPECT_LT((floating->pos() - tabs->tabBar()->mapToGlobal(QPoint())).manhattanLength(), 400);
        // Activation goes through the window system, so the check polls the event loop instead of
        // testing once.
        EXPECT_TRUE(ProcessEventsUntil([&] { return QApplication::activeWindow() == floating; }));
    }
}

TEST_F(CBCGPTabWndTest, AFloatingTabComesBackAtItsPlaceWhenDroppedOnTheStripOrClosed) {
    QWidget* a = Page(QStringLiteral("a"));
    QWidget* b = Page(QStringLiteral("b"));
    // Both drags use index 0, because once "a" is off the strip "b" is first.
    QPointer<QWidget> floatingA = TabDrag::DragOff(*tabs, 0);
    QPointer<QWidget> floatingB = TabDrag::DragOff(*tabs, 0);
    ASSERT_TRUE(floatingA && floatingB);
    ASSERT_EQ(Strip(), (QStringList{"c", "fixed"}));

    // Dragged elsewhere, the window only moves.
    const QPoint before = floatingB->pos();
    // The floating window's own tab bar is the handle; dragging it far from the strip moves the
    // window by exactly the drag and keeps it detached.
    QTabBar& handle = *floatingB->findChild<QTabBar*>();
    TabDrag::Drag(handle, handle.tabRect(0).center(), handle.tabRect(0).center() + QPoint(30, -200));
    EXPECT_EQ(floatingB->pos(), before + QPoint(30, -200));
    EXPECT_EQ(Strip(), (QStringList{"c", "fixed"}));

    // "b" goes back to index 0, its old place, although "a" is still away. It becomes current and
    // is no longer registered as floating.
    TabDrag::DragOnto(*floatingB, *tabs);
    EXPECT_EQ(Strip(), (QStringList{"b", "c", "fixed"}));
    EXPECT_EQ(tabs->currentWidget(), b);
    EXPECT_EQ(tabs->FloatingWindow(b), nullptr);

    // close() returns true, and "a" is put back at index 0, ahead of "b".
    ASSERT_TRUE(floatingA->close());
    EXPECT_EQ(Strip(), (QStringList{"a", "b", "c", "fixed"}));
    EXPECT_EQ(tabs->currentWidget(), a);
    // A QTabWidget keeps its pages in an internal stack widget, which is why the grandparent is
    // checked.
    EXPECT_EQ(a->parentWidget()->parentWidget(), tabs) << "the page is back in the tab window's stack";
    // Both emptied floating windows, the one docked by drag and the one closed, are deleted only
    // once deferred deletes run.
    Settle();
    EXPECT_TRUE(floatingA.isNull());
    EXPECT_TRUE(floatingB.isNull());

    // Every tab off the strip, then back onto the empty strip.
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(TabDrag::DragOff(*tabs, 0), nullptr);
    // After a, b and c are detached only "fixed" is left, so removing index 0 empties the strip
    // and the drop below meets a strip with no tabs.
    tabs->removeTab(0);
    ASSERT_EQ(tabs->count(), 0);
    TabDrag::DragOnto(*tabs->FloatingWindow(b), *tabs);
    EXPECT_EQ(Strip(), (QStringList{"b"}));
}

TEST_F(CBCGPTabWndTest, TheActiveTabIsTheFloatingWindowInFrontElseTheStripsCurrentTab) {
    QWidget* a = Page(QStringLiteral("a"));
    QWidget* b = Page(QStringLiteral("b"));
    QWidget* c = Page(QStringLiteral("c"));
    QWidget* floatingA = TabDrag::DragOff(*tabs, 0);
    QWidget* floatingB = TabDrag::DragOff(*tabs, 0, QPoint(200, -100));
    ASSERT_TRUE(floatingA && floatingB);
    // "c" is made current so that bringing the main window to the front must report it.
    tabs->setCurrentWidget(c);

    const struct {
        QWidget* front;
        QWidget* active;
    } cases[] = {{floatingA, a}, {floatingB, b}, {&window, c}, {floatingA, a}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.front->windowTitle().toStdString());
        ASSERT_TRUE(TabDrag::BringToFront(*c.front));
        EXPECT_EQ(tabs->ActivePage(), c.active);
    }

    // With the strip empty, nothing is active while the tab window's own window is in front.
    tabs->removeTab(tabs->indexOf(Page(QStringLiteral("fixed"))));
    ASSERT_NE(TabDrag::DragOff(*tabs, 0), nullptr);
    ASSERT_TRUE(TabDrag::BringToFront(window));
    EXPECT_EQ(tabs->ActivePage(), nullptr);
}

TEST_F(CBCGPTabWndTest, FloatingWindowsAndTheirPagesGoWithTheTabWindow) {
    QPointer<QWidget> page = Page(QStringLiteral("b"));
    // "b" floats and stays open, while "a" floats and is closed without settling; the close()
    // result is asserted too.
    QPointer<QWidget> floating = TabDrag::DragOff(*tabs, 1);
    ASSERT_TRUE(floating);
    QPointer<QWidget> closed = TabDrag::DragOff(*tabs, 0);
    ASSERT_TRUE(closed && closed->close());

    // Deleting the tab window removes the open floating window and its page at once, but the
    // closed window only once deferred deletes run.
    delete tabs;
    EXPECT_TRUE(floating.isNull());
    EXPECT_TRUE(page.isNull());
    Settle();
    EXPECT_TRUE(closed.isNull());
}
