// The main frame as a user sees it, rendered offscreen and kept as build/screenshots/mainframe.png.
#include "shell/CMainStatusBar.h"
#include "shell/CResourceToolBar.h"
#include "shell/CommandActions.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/shell/MainFrameFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <functional>
#include "tests/support/TestPaths.h"

namespace {

using MainFrameScreenshotTest = MainFrameFixture;

int CountPixels(const QImage& image, const QRect& area, const std::function<bool(const QColor&)>& test) {
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += test(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

bool IsText(const QColor& c) {
    return c.lightness() < 80;
}

QRect InFrame(const QWidget& widget, const QWidget& frame) {
    return QRect(widget.mapTo(&frame, QPoint(0, 0)), widget.size());
}

} // namespace

TEST_F(MainFrameScreenshotTest, ChineseMenusFiveToolbarsStatusBarAndDockingBars) {
    auto frame = MakeFrame();
    frame->resize(1280, 800);
    // Buttons of disabled commands show greyed (run and stop want a project); these two show their colours.
    for (const unsigned id : {32874u, 32876u})
        frame->MapUpdate(id, [](CCmdUI& ui) { ui.Enable(true); });
    frame->RefreshCommands();
    const QImage shot = frame->grab().toImage();
    const QString folder = TestPaths::BuiltProgram(u"/../screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(shot.save(folder + QStringLiteral("/mainframe.png")));
    ASSERT_EQ(shot.size(), QSize(1280, 800));

    // The menu bar: Chinese titles, drawn with a font that has their glyphs.
    QMenuBar* menus = frame->menuBar();
    EXPECT_EQ(menus->actions().first()->text(), QStringLiteral("工程(&P)"));
    EXPECT_TRUE(QFontMetrics(menus->font()).inFont(QChar(0x5DE5)));
    const QRect projectMenu = menus->actionGeometry(menus->actions().first()).translated(menus->pos());
    EXPECT_GT(CountPixels(shot, projectMenu, IsText), 20);

    // Five toolbars in one row below the menus, each showing its images.
    const auto isDrawn = [](const QColor& c) { return c.saturation() > 100 || c.lightness() < 180; };
    for (const int id : {128, 176, 190, 180, 209}) {
        CResourceToolBar* toolbar = frame->ToolBar(id);
        const QRect bar = InFrame(*toolbar, *frame);
        EXPECT_GT(bar.top(), projectMenu.top()) << id;
        EXPECT_LT(bar.top(), projectMenu.bottom() + 10) << id;
        EXPECT_LT(bar.right(), shot.width()) << "toolbar " << id << " fits in the row";
        QWidget* first = toolbar->widgetForAction(toolbar->actions().first());
        ASSERT_NE(first, nullptr) << id;
        EXPECT_GT(CountPixels(shot, InFrame(*first, *frame), isDrawn), 10) << "toolbar " << id;
    }
    // The run button is green, the stop button red.
    CResourceToolBar* plc = frame->ToolBar(180);
    const QRect run = InFrame(*plc->widgetForAction(frame->Commands().Action(32874)), *frame);
    const QRect stop = InFrame(*plc->widgetForAction(frame->Commands().Action(32876)), *frame);
    EXPECT_GT(CountPixels(shot, run, [](const QColor& c) { return c.green() > 100 && c.red() < 90 && c.blue() < 90; }),
              15);
    EXPECT_GT(CountPixels(shot, stop, [](const QColor& c) { return c.red() > 150 && c.green() < 90; }), 15);

    // The status bar at the bottom with pane 1 in its colour.
    const QRect pane = InFrame(*frame->GetStatusBar()->Pane(1), *frame);
    EXPECT_GT(pane.top(), 750);
    EXPECT_EQ(shot.pixelColor(pane.left() + 2, pane.top() + 2), QColor(236, 233, 216));
    EXPECT_GT(CountPixels(shot, pane, IsText), 10) << "the pane shows its text";

    // The project bar on the left and the output bar at the bottom, each with its caption.
    const QRect project = InFrame(*frame->ProjectBar(), *frame);
    const QRect output = InFrame(*frame->OutputBar(), *frame);
    EXPECT_LT(project.right(), 400);
    EXPECT_GT(output.top(), 400);
    EXPECT_GT(CountPixels(shot, QRect(project.topLeft(), QSize(project.width(), 20)), IsText), 20);
    EXPECT_GT(CountPixels(shot, QRect(output.topLeft(), QSize(output.width(), 20)), IsText), 20);
}

TEST_F(MainFrameScreenshotTest, EachOfTheSixLooksIsVisiblyItsOwn) {
    auto frame = MakeFrame();
    const QString folder = TestPaths::BuiltProgram(u"/../screenshots");
    QDir().mkpath(folder);
    std::vector<std::pair<unsigned, QImage>> shots;
    for (unsigned look = 32826; look <= 32831; ++look) {
        ASSERT_TRUE(frame->Router().Execute(look));
        QCoreApplication::processEvents();
        shots.emplace_back(look, frame->grab().toImage().convertToFormat(QImage::Format_RGB32));
        shots.back().second.save(folder + QStringLiteral("/look%1.png").arg(look));
    }
    // Told apart at a glance: a good part of the window has another colour.
    const auto differing = [](const QImage& a, const QImage& b) {
        int count = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QColor p = a.pixelColor(x, y);
                const QColor q = b.pixelColor(x, y);
                count +=
                    std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) > 24
                        ? 1
                        : 0;
            }
        return double(count) / (a.width() * a.height());
    };
    for (std::size_t i = 0; i < shots.size(); ++i)
        for (std::size_t j = i + 1; j < shots.size(); ++j) {
            ASSERT_EQ(shots[i].second.size(), shots[j].second.size());
            EXPECT_GT(differing(shots[i].second, shots[j].second), 0.2)
                << "looks " << shots[i].first << " and " << shots[j].first;
        }
}
