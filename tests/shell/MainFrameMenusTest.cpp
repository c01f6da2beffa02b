// The frame's menus driven with real key and mouse events: the bar list of the view menu, the bar context
// menu and the one-of-many choices.
#include "platform/CommandRouter.h"
#include "platform/CommandTarget.h"
#include "platform/widgets/MenuResource.h"
#include "shell/CResourceToolBar.h"
#include "shell/CommandActions.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/shell/MainFrameFixture.h"
#include "tests/support/EventLoop.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

namespace {

using MainFrameMenusTest = MainFrameFixture;

// The open popup menu with this title, once it shows; null when none does.
QMenu* WaitForPopup(const QString& title) {
    QMenu* found = nullptr;
    ProcessEventsUntil([&] {
        found = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return found != nullptr && (title.isEmpty() || found->title() == title);
    });
    return found != nullptr && (title.isEmpty() || found->title() == title) ? found : nullptr;
}

// Also deletes what was left for deletion, as the program's event loop does between two user actions (a
// test's own event processing leaves that undone).
bool WaitForNoPopup() {
    const bool closed = ProcessEventsUntil([] { return QApplication::activePopupWidget() == nullptr; });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return closed;
}

// What the user reads in a menu, top to bottom; "-" for a separator.
QStringList Entries(const QMenu& menu) {
    QStringList entries;
    for (const QAction* action : menu.actions())
        if (action->isVisible())
            entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return entries;
}

const QStringList kBarList = {
    QStringLiteral("主工具条"), QStringLiteral("程序编辑工具"), QStringLiteral("梯形图节点工具"),
    QStringLiteral("PLC工具"),  QStringLiteral("代码编辑工具"), QStringLiteral("工程管理"),
    QStringLiteral("输出"),     QStringLiteral("监控"),         QStringLiteral("-"),
    QStringLiteral("定制...")};

// Right-clicks the frame's window at a point of `widget`, as the window system delivers it.
void RightClick(CMainFrame& frame, const QWidget& widget, const QPoint& pos) {
    QTest::mouseClick(frame.windowHandle(), Qt::RightButton, Qt::NoModifier, widget.mapTo(&frame, pos));
}

} // namespace

TEST_F(MainFrameMenusTest, BarListOpensAgainAndAgainThenTheBarMenuAndClosingStillWork) {
    auto frame = MakeFrame();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));

    for (int opening = 1; opening <= 5; ++opening) {
        SCOPED_TRACE(opening);
        QTest::keyClick(frame.get(), Qt::Key_V, Qt::AltModifier);
        QMenu* view = WaitForPopup(QStringLiteral("视图(&V)"));
        ASSERT_NE(view, nullptr);
        QTest::keyClick(view, Qt::Key_Right);
        QMenu* tools = WaitForPopup(QStringLiteral("工具(&T)"));
        ASSERT_NE(tools, nullptr);
        EXPECT_EQ(Entries(*tools), kBarList);
        QTest::keyClick(tools, Qt::Key_Escape);
        ASSERT_EQ(WaitForPopup(QString()), view);
        QTest::keyClick(view, Qt::Key_Escape);
        ASSERT_TRUE(WaitForNoPopup());
    }

    RightClick(*frame, *frame->ToolBar(128), QPoint(3, frame->ToolBar(128)->height() / 2));
    QMenu* barMenu = WaitForPopup(QString());
    ASSERT_NE(barMenu, nullptr);
    EXPECT_EQ(Entries(*barMenu), kBarList);
    QTest::keyClick(barMenu, Qt::Key_Escape);
    ASSERT_TRUE(WaitForNoPopup());

    QTest::keyClick(frame.get(), Qt::Key_P, Qt::AltModifier);
    QMenu* project = WaitForPopup(QStringLiteral("工程(&P)"));
    ASSERT_NE(project, nullptr);
    QTest::keyClick(project, Qt::Key_X);
    EXPECT_TRUE(ProcessEventsUntil([&] { return !frame->isVisible(); }));
    frame.reset();
}

TEST_F(MainFrameMenusTest, BarMenuOfAToolbarOrADockingBarListsTheBarsAndTheCustomization) {
    auto frame = MakeFrame();
    // A docking bar's title offers to turn the bar into a tabbed document too.
    const QStringList titleMenu = kBarList + QStringList{QStringLiteral("-"), QStringLiteral("&Tabbed Document")};
    const struct {
        const char* where;
        QWidget* widget;
        QPoint pos;
        QStringList entries;
    } places[] = {
        {"toolbar handle", frame->ToolBar(180), QPoint(3, frame->ToolBar(180)->height() / 2), kBarList},
        {"output bar title", frame->OutputBar(), QPoint(frame->OutputBar()->width() / 2, 5), titleMenu},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.where);
        RightClick(*frame, *place.widget, place.pos);
        QMenu* menu = WaitForPopup(QString());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(Entries(*menu), place.entries);
        // Its entries work: the output bar's entry hides the bar.
        if (place.widget == frame->OutputBar()) {
            menu->actions().at(kBarList.indexOf(QStringLiteral("输出")))->trigger();
            EXPECT_FALSE(frame->OutputBar()->isVisible());
        }
        menu->close();
        ASSERT_TRUE(WaitForNoPopup());
    }
    // The customize entry opens the customisation.
    RightClick(*frame, *frame->ToolBar(128), QPoint(3, 5));
    QMenu* menu = WaitForPopup(QString());
    ASSERT_NE(menu, nullptr);
    menu->actions().constLast()->trigger();
    EXPECT_NE(frame->CustomizeDialog(), nullptr);
}

TEST_F(MainFrameMenusTest, LooksAndLanguagesAreOneOfManyChoices) {
    folder.AddDovatel();
    auto frame = MakeFrame();
    const std::vector<std::vector<unsigned>> groups = {{32826, 32827, 32828, 32829, 32830, 32831}, {33085, 33086}};
    for (const std::vector<unsigned>& ids : groups) {
        const QActionGroup* group = frame->Commands().Action(ids.front())->actionGroup();
        ASSERT_NE(group, nullptr) << ids.front();
        EXPECT_TRUE(group->isExclusive());
        for (const unsigned id : ids)
            EXPECT_EQ(frame->Commands().Action(id)->actionGroup(), group) << id;
    }

    frame->Commands().Action(32828)->trigger();
    frame->RefreshCommands();
    for (const unsigned id : groups[0])
        EXPECT_EQ(frame->Commands().Action(id)->isChecked(), id == 32828) << id;
    EXPECT_TRUE(frame->Commands().Action(33086)->isChecked());
    EXPECT_FALSE(frame->Commands().Action(33085)->isChecked());
}

// A command chosen in a menu may switch the bar to another menu while the popup it came from is still delivering
// the click (opening a project from inside a command changes the active document, and a modal loop deletes what
// was left for deletion). The popup outlives the switch, and showing the first menu again brings back the same
// popup, its commands captioned as that menu captions them.
TEST(CommandActionsBarTest, ACommandThatSwitchesTheBarLeavesThePopupItCameFromAlive) {
    constexpr unsigned kUpload = 100;
    const std::optional<MenuResource> frameMenu = MenuResource::Parse(
        R"(<menu id="1"><popup caption="&amp;PLC"><item id="100" caption="&amp;Upload"/></popup></menu>)", nullptr);
    const std::optional<MenuResource> documentMenu = MenuResource::Parse(
        R"(<menu id="2"><popup caption="&amp;Edit"><item id="100" caption="Upload project"/></popup></menu>)", nullptr);
    ASSERT_TRUE(frameMenu && documentMenu);

    QMainWindow window;
    QMenuBar& bar = *window.menuBar();
    CommandRouter router;
    CommandActions actions(router, [](int) { return QString(); });
    CCmdTarget application;
    router.SetApplication(&application);
    QPointer<QMenu> source;
    application.MapCommand(kUpload, [&] {
        actions.FillMenuBar(bar, *documentMenu);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(source.isNull()) << "the popup went while its click was delivered";
    });
    actions.FillMenuBar(bar, *frameMenu);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QAction* title = bar.actions().value(0);
    ASSERT_TRUE(title && title->menu());
    source = title->menu();
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.actionGeometry(title).center());
    ASSERT_EQ(WaitForPopup(QStringLiteral("&PLC")), source.data());
    QAction* upload = actions.Find(kUpload);
    ASSERT_NE(upload, nullptr);
    QTest::mouseClick(source, Qt::LeftButton, {}, source->actionGeometry(upload).center());
    ASSERT_TRUE(WaitForNoPopup());
    ASSERT_FALSE(source.isNull());
    EXPECT_EQ(bar.actions().value(0)->menu()->title(), QStringLiteral("&Edit"));
    EXPECT_EQ(upload->text(), QStringLiteral("Upload project"));

    actions.FillMenuBar(bar, *frameMenu);
    EXPECT_EQ(bar.actions().value(0)->menu(), source.data());
    EXPECT_EQ(upload->text(), QStringLiteral("&Upload"));
}
