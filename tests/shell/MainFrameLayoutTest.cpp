// The main frame's bars: toolbar row, hot images, status bar panes, docking bars.
#include "shell/CMainStatusBar.h"
#include "shell/CResourceToolBar.h"
#include "shell/CommandActions.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/shell/MainFrameFixture.h"
#include "tests/support/UserInput.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <algorithm>

namespace {

using MainFrameLayoutTest = MainFrameFixture;

// Converts to ARGB32 so that two images compare pixel by pixel, whatever format each pixmap was
// stored in; QImage equality also compares the format.
QImage Pixels(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Collects each toolbar's x position with its id and sorts the pairs. The order the user sees,
// 128, 176, 190, 180, 209, is not the order of the ids: 190 stands left of 180.
TEST_F(MainFrameLayoutTest, ToolbarRowReadsLeftToRight) {
    auto frame = MakeFrame();
    std::vector<std::pair<int, int>> byX;
    for (const int id : {128, 176, 180, 190, 209}) {
        const CResourceToolBar* toolbar = frame->ToolBar(id);
        ASSERT_NE(toolbar, nullptr) << id;
        EXPECT_TRUE(toolbar->isVisible()) << id;
        EXPECT_EQ(frame->toolBarArea(const_cast<CResourceToolBar*>(toolbar)), Qt::TopToolBarArea) << id;
        byX.emplace_back(toolbar->geometry().x(), id);
    }
    // The pairs sort by x first; two toolbars at the same x would fall back to id order.
    std::sort(byX.begin(), byX.end());
    std::vector<int> order;
    for (const auto& [x, id] : byX)
        order.push_back(id);
    EXPECT_EQ(order, (std::vector<int>{128, 176, 190, 180, 209}));
    EXPECT_EQ(frame->ToolBar(128)->windowTitle(), QStringLiteral("主工具条"));
    EXPECT_EQ(frame->ToolBar(190)->windowTitle(), QStringLiteral("梯形图节点工具"));
    // The zeros in the expected list are separators.
    EXPECT_EQ(frame->ToolBar(180)->Buttons(), (std::vector<unsigned>{32874, 32876, 0, 32868, 32871, 0, 32962, 32963}));
}

TEST_F(MainFrameLayoutTest, HotImagesOfTheMainToolbarFollowTheScreenDepth) {
    // The low-colour strip has images for the first ten buttons only; the last two keep their normal image.
    const struct {
        int depth;
        int hotBitmap;
        int hotButtons;
    } cases[] = {{32, 151, 12}, {16, 151, 12}, {8, 154, 10}, {4, 154, 10}};
    const QList<QPixmap> normal = resources.ImageStrip(128, 16, Qt::magenta);
    for (const auto& c : cases) {
        auto frame = MakeFrame(c.depth);
        const QList<QPixmap> hot = resources.ImageStrip(c.hotBitmap, 16, Qt::magenta);
        ASSERT_EQ(hot.size(), c.hotButtons);
        // Counts only real buttons, so the nth non-separator button pairs with image n of both
        // strips; a separator (id 0) takes no image.
        int image = 0;
        for (const unsigned id : frame->ToolBar(128)->Buttons()) {
            if (id == 0)
                continue;
            const QIcon icon = frame->Commands().Action(id)->icon();
            // For example, at depth 8 the buttons with image 10 and 11 fall past the hot strip's
            // 10 images, so their active image must equal normal[10] and normal[11].
            const QPixmap& expected = image < c.hotButtons ? hot[image] : normal[image];
            EXPECT_EQ(Pixels(icon.pixmap(expected.size(), QIcon::Active)), Pixels(expected))
                << "depth " << c.depth << ", button " << id;
            EXPECT_EQ(Pixels(icon.pixmap(normal[image].size(), QIcon::Normal)), Pixels(normal[image]))
                << "depth " << c.depth << ", button " << id;
            ++image;
        }
        // Toolbar 128 has twelve real buttons at every depth, matching the full hot strip.
        EXPECT_EQ(image, 12);
    }
}

TEST_F(MainFrameLayoutTest, StatusBarPanes) {
    auto frame = MakeFrame();
    CMainStatusBar* bar = frame->GetStatusBar();
    ASSERT_EQ(bar->PaneCount(), 5);
    EXPECT_EQ(bar->GetPaneText(0), QStringLiteral("准备好"));
    EXPECT_EQ(bar->GetPaneText(1), QStringLiteral("离线"));
    // The stored value reads low byte first as red: 0xEC is 236 (red), 0xE9 is 233 (green) and
    // 0xD8 is 216 (blue). That is the colour checked on screen below.
    EXPECT_EQ(bar->GetPaneBackgroundColor(1), 0xD8E9ECu);
    EXPECT_EQ(bar->Pane(1)->width(), 50);
    EXPECT_EQ(bar->Pane(1)->objectName(), QStringLiteral("pane111"));
    // What a user sees: the pane's face has the colour (red 236, green 233, blue 216).
    const QImage face = bar->Pane(1)->grab().toImage();
    // Point (2, 2) lies inside the pane, clear of its edge.
    EXPECT_EQ(face.pixelColor(2, 2), QColor(236, 233, 216));
}

TEST_F(MainFrameLayoutTest, LockKeyPanesShowTheirTextWhileTheirKeyIsOn) {
    auto frame = MakeFrame();
    // The window must be active so that the simulated key presses reach it.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    CMainStatusBar* bar = frame->GetStatusBar();
    // The offscreen window system does not tell the lock keys' states: all off at start, they follow the keys
    // pressed in the program.
    const struct {
        Qt::Key key;
        int pane;
        const char* text;
    } cases[] = {{Qt::Key_CapsLock, 2, "CAP"}, {Qt::Key_NumLock, 3, "NUM"}, {Qt::Key_ScrollLock, 4, "SCRL"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The width is taken while the pane is blank, to show that turning the key off later
        // neither shrinks nor hides the pane.
        const int width = bar->Pane(c.pane)->width();
        EXPECT_EQ(bar->GetPaneText(c.pane), QString());
        ASSERT_TRUE(UserInput::Key(c.key));
        EXPECT_EQ(bar->GetPaneText(c.pane), QString::fromLatin1(c.text));
        for (const auto& other : cases)
            if (other.pane != c.pane) {
                EXPECT_EQ(bar->GetPaneText(other.pane), QString());
            }
        ASSERT_TRUE(UserInput::Key(c.key));
        EXPECT_EQ(bar->GetPaneText(c.pane), QString());
        // Lets any pending layout run before the width is compared.
        QApplication::processEvents();
        EXPECT_EQ(bar->Pane(c.pane)->width(), width) << "the pane keeps its width blank and shown";
    }
}

TEST_F(MainFrameLayoutTest, DockingBarsWithTheWatchBarBehindTheOutput) {
    auto frame = MakeFrame();
    EXPECT_EQ(frame->ProjectBar()->windowTitle(), QStringLiteral("工程管理"));
    EXPECT_EQ(frame->OutputBar()->windowTitle(), QStringLiteral("输出"));
    EXPECT_EQ(frame->WatchBar()->windowTitle(), QStringLiteral("监控"));
    EXPECT_EQ(frame->dockWidgetArea(frame->ProjectBar()), Qt::LeftDockWidgetArea);
    EXPECT_EQ(frame->dockWidgetArea(frame->OutputBar()), Qt::BottomDockWidgetArea);
    EXPECT_EQ(frame->dockWidgetArea(frame->WatchBar()), Qt::BottomDockWidgetArea);
    EXPECT_TRUE(frame->tabifiedDockWidgets(frame->OutputBar()).contains(frame->WatchBar()));
    EXPECT_FALSE(frame->OutputBar()->visibleRegion().isEmpty());
    // The watch bar is tabified behind the output bar, so it has no visible region while the
    // output tab is in front.
    EXPECT_TRUE(frame->WatchBar()->visibleRegion().isEmpty());
    EXPECT_FALSE(frame->ProjectBar()->windowIcon().isNull());
}
