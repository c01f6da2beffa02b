// Toolbar customisation, the toolbars' customize buttons and auto-hiding bars.
#include "shell/CAutoHideBars.h"
#include "shell/CMDITabGroups.h"
#include "shell/CResourceToolBar.h"
#include "shell/CToolbarCustomizeDlg.h"
#include "shell/CToolbarManager.h"
#include "shell/CommandActions.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/shell/MainFrameFixture.h"
#include "tests/support/EventLoop.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>

namespace {

using MainFrameCustomizeTest = MainFrameFixture;

// Matches the exact caption, mnemonic '&' included; returns the first match or nullptr.
QPushButton* Button(QWidget& dialog, const QString& text) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// The ASSERT inside this void helper returns only from the helper, so a missing item leaves the
// calling test running with the old selection.
void Select(QListWidget& list, const QString& text) {
    const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << text.toStdString();
    list.setCurrentItem(found.first());
}

// Whether a toolbar's button id list holds `id`.
bool Has(const std::vector<unsigned>& buttons, unsigned id) {
    return std::find(buttons.begin(), buttons.end(), id) != buttons.end();
}

// The menu behind a toolbar's customize button, filled as it is when it opens.
QMenu* OpenCustomizeMenu(CResourceToolBar& toolbar) {
    // The filter on InstantPopup picks the customise button and skips undo and redo, whose menus
    // open from an arrow.
    QList<QToolButton*> buttons = toolbar.findChildren<QToolButton*>();
    // The customise button opens its menu on a press; the undo and redo buttons have theirs on an arrow.
    const auto withMenu = std::find_if(buttons.begin(), buttons.end(), [](QToolButton* b) {
        return b->menu() != nullptr && b->popupMode() == QToolButton::InstantPopup;
    });
    if (withMenu == buttons.end())
        return nullptr;
    // The menu is filled on aboutToShow, so it is emitted before the menu is returned; callers
    // reopen it each time to get fresh entries.
    emit(*withMenu)->menu()->aboutToShow();
    return (*withMenu)->menu();
}

// Like Button, matches the exact text and returns nullptr when nothing matches.
QAction* Entry(const QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

} // namespace

TEST_F(MainFrameCustomizeTest, DialogShowsHidesCreatesFillsAndResetsToolbars) {
    auto frame = MakeFrame();
    // Command 32770 opens the customise dialog. It is non-modal, so the test keeps driving the
    // frame while the dialog is open.
    ASSERT_TRUE(frame->Router().Execute(32770));
    CToolbarCustomizeDlg* dialog = frame->CustomizeDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    QListWidget& toolbars = *dialog->ToolbarList();
    ASSERT_EQ(toolbars.count(), 5);
    EXPECT_EQ(toolbars.item(0)->text(), QStringLiteral("主工具条"));
    EXPECT_FALSE(dialog->CommandList()->findItems(QStringLiteral("生成语句表"), Qt::MatchExactly).isEmpty());

    Select(toolbars, QStringLiteral("梯形图节点工具"));
    // Unchecking a toolbar in the list hides it at once (here toolbar 190).
    toolbars.currentItem()->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(frame->ToolBar(190)->isVisible());

    // A new user toolbar takes id kFirstUserToolbarId and the first free number in its title.
    Button(*dialog, QStringLiteral("新建(&N)"))->click();
    ASSERT_EQ(toolbars.count(), 6);
    CResourceToolBar* user = frame->ToolBar(CToolbarManager::kFirstUserToolbarId);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->windowTitle(), QStringLiteral("自定义工具栏1"));
    Select(*dialog->CommandList(), QStringLiteral("编译"));
    Button(*dialog, QStringLiteral("添加到工具栏(&A)"))->click();
    EXPECT_EQ(user->Buttons(), (std::vector<unsigned>{32913}));
    // Once the selected command is on the toolbar, Add is disabled.
    EXPECT_FALSE(Button(*dialog, QStringLiteral("添加到工具栏(&A)"))->isEnabled());
    Button(*dialog, QStringLiteral("从工具栏移除(&M)"))->click();
    EXPECT_TRUE(user->Buttons().empty());
    // Deleting the user toolbar removes both the bar and its list row, leaving the five resource
    // toolbars.
    Button(*dialog, QStringLiteral("删除(&D)"))->click();
    EXPECT_EQ(frame->ToolBar(CToolbarManager::kFirstUserToolbarId), nullptr);
    EXPECT_EQ(toolbars.count(), 5);

    Select(toolbars, QStringLiteral("主工具条"));
    Select(*dialog->CommandList(), QStringLiteral("复制"));
    // Removes the copy command (57634) from the main toolbar 128. Reset then restores the button
    // list from the resource.
    Button(*dialog, QStringLiteral("从工具栏移除(&M)"))->click();
    EXPECT_FALSE(Has(frame->ToolBar(128)->Buttons(), 57634));
    Button(*dialog, QStringLiteral("重置(&R)"))->click();
    EXPECT_EQ(frame->ToolBar(128)->Buttons(), frame->ToolBar(128)->ResourceButtons());
}

TEST_F(MainFrameCustomizeTest, UserToolbarsAreNumberedAmongThemselvesWithAFreeNumber) {
    auto frame = MakeFrame();
    ASSERT_TRUE(frame->Router().Execute(32770));
    CToolbarCustomizeDlg& dialog = *frame->CustomizeDialog();
    QPushButton* newToolbar = Button(dialog, QStringLiteral("新建(&N)"));
    // Lists the user-defined toolbars in the manager's order, which is their order of creation.
    const auto userNames = [&] {
        QStringList names;
        for (const CResourceToolBar* toolbar : frame->Toolbars().ToolBars())
            if (toolbar->IsUserDefined())
                names << toolbar->windowTitle();
        return names;
    };

    newToolbar->click();
    newToolbar->click();
    EXPECT_EQ(userNames(), (QStringList{QStringLiteral("自定义工具栏1"), QStringLiteral("自定义工具栏2")}));
    Select(*dialog.ToolbarList(), QStringLiteral("自定义工具栏1"));
    Button(dialog, QStringLiteral("删除(&D)"))->click();
    // Number 1 is free again after the delete and is reused. The toolbar goes to the end of the
    // list, after 2, and the next new one takes 3.
    newToolbar->click();
    EXPECT_EQ(userNames(), (QStringList{QStringLiteral("自定义工具栏2"), QStringLiteral("自定义工具栏1")}));
    newToolbar->click();
    EXPECT_EQ(userNames().last(), QStringLiteral("自定义工具栏3"));
}

// The command list must open with the same first row each time, and every row reserves a 16-pixel
// image column.
TEST_F(MainFrameCustomizeTest, CommandListStartsAlikeAtEveryOpeningWithItsNamesInOneColumn) {
    auto frame = MakeFrame();
    const auto open = [&] {
        EXPECT_TRUE(frame->Router().Execute(32770));
        return frame->CustomizeDialog();
    };
    CToolbarCustomizeDlg* dialog = open();
    ASSERT_NE(dialog, nullptr);
    QListWidget& commands = *dialog->CommandList();
    ASSERT_GT(commands.count(), 1);
    const QString first = commands.item(0)->text();
    // Rows with and without a command image: the image column is there in both, so the names line up.
    int withImage = 0;
    int withoutImage = 0;
    for (int row = 0; row < commands.count(); ++row) {
        // Each row keeps its command id under Qt::UserRole.
        const unsigned id = commands.item(row)->data(Qt::UserRole).toUInt();
        (frame->Commands().Action(id)->icon().isNull() ? withoutImage : withImage) += 1;
        EXPECT_EQ(commands.item(row)->icon().actualSize(commands.iconSize()).width(), 16) << id;
    }
    EXPECT_GT(withImage, 0);
    EXPECT_GT(withoutImage, 0);
    dialog->close();
    // Closing the dialog frees it only through the event loop, so the test waits until the frame
    // reports no dialog.
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame->CustomizeDialog() == nullptr; }));

    // Using a toolbar's own menu in between changes nothing.
    OpenCustomizeMenu(*frame->ToolBar(176));
    dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->CommandList()->item(0)->text(), first);
}

TEST_F(MainFrameCustomizeTest, ToolbarButtonMenuHidesAndResetsButtonsAndOpensTheCustomization) {
    auto frame = MakeFrame();
    CResourceToolBar& toolbar = *frame->ToolBar(128);
    QMenu* menu = OpenCustomizeMenu(toolbar);
    ASSERT_NE(menu, nullptr);
    QAction* addOrRemove = Entry(*menu, QStringLiteral("添加或删除按钮"));
    ASSERT_NE(addOrRemove, nullptr);
    // The add-or-remove submenu has one checkable entry per button of toolbar 128.
    ASSERT_EQ(addOrRemove->menu()->actions().size(), 12);

    QAction* deleteButton = Entry(*addOrRemove->menu(), QStringLiteral("删除"));
    ASSERT_NE(deleteButton, nullptr);
    EXPECT_TRUE(deleteButton->isChecked());
    // Unchecking the delete entry removes 32851 only; 57643 stays on the bar.
    deleteButton->setChecked(false);
    EXPECT_FALSE(Has(toolbar.Buttons(), 32851));
    EXPECT_TRUE(Has(toolbar.Buttons(), 57643));

    menu = OpenCustomizeMenu(toolbar);
    Entry(*menu, QStringLiteral("重置工具栏"))->trigger();
    EXPECT_EQ(toolbar.Buttons(), toolbar.ResourceButtons());

    menu = OpenCustomizeMenu(toolbar);
    Entry(*menu, QStringLiteral("定制..."))->trigger();
    ASSERT_NE(frame->CustomizeDialog(), nullptr);
    EXPECT_TRUE(frame->CustomizeDialog()->isVisible());
}

TEST_F(MainFrameCustomizeTest, AutoHiddenBarSlidesOutAndBackAndIsPinnedAgain) {
    auto frame = MakeFrame();
    CAutoHideBars& bars = frame->AutoHideBars();
    QDockWidget* project = frame->ProjectBar();
    auto* document = new QLabel(QStringLiteral("doc"));
    frame->GetMDIArea()->AddDocument(document);

    // The bar's pin button switches it to auto-hide, which hides the bar and shows an edge button
    // with its title.
    project->findChild<QToolButton*>(QStringLiteral("pin"))->click();
    EXPECT_TRUE(bars.IsAutoHidden(project));
    EXPECT_FALSE(project->isVisible());
    QToolButton* edge = bars.EdgeButton(project);
    ASSERT_NE(edge, nullptr);
    EXPECT_TRUE(edge->isVisible());
    EXPECT_EQ(edge->text(), QStringLiteral("工程管理"));
    // The edge button lies left of the MDI area, on the side where the bar was docked.
    EXPECT_LT(edge->mapTo(frame.get(), QPoint()).x(), frame->GetMDIArea()->geometry().left());

    QTest::mouseClick(edge, Qt::LeftButton);
    EXPECT_TRUE(project->isVisible());
    // Clicking the edge slides the bar out and records it as SlidOut.
    EXPECT_EQ(bars.SlidOut(), project);

    // Emits the application's focus change from the bar to the document directly; focus leaving
    // the slid-out bar hides it again while it stays auto-hidden.
    emit qApp->focusChanged(project, document);
    EXPECT_FALSE(project->isVisible());
    EXPECT_TRUE(bars.IsAutoHidden(project));

    // A press elsewhere in the frame slides it back, on the empty work area (which takes no focus) or on
    // another bar.
    for (QWidget* elsewhere : std::initializer_list<QWidget*>{frame->GetMDIArea()->Group(0)->viewport(),
                                                              frame->OutputBar()->titleBarWidget()}) {
        QTest::mouseClick(edge, Qt::LeftButton);
        ASSERT_TRUE(project->isVisible());
        // QPoint(5, 5) lies inside both targets, so the press lands on the widget itself.
        QTest::mouseClick(elsewhere, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_FALSE(project->isVisible()) << elsewhere->metaObject()->className();
        EXPECT_EQ(bars.SlidOut(), nullptr);
        EXPECT_TRUE(edge->isVisible());
    }
    // A press on the bar itself keeps it out.
    QTest::mouseClick(edge, Qt::LeftButton);
    QTest::mouseClick(project->titleBarWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(project->isVisible());

    // A second pin click docks the bar again; after that, a focus change no longer hides it, and
    // it stays in the left dock area.
    project->findChild<QToolButton*>(QStringLiteral("pin"))->click();
    EXPECT_FALSE(bars.IsAutoHidden(project));
    emit qApp->focusChanged(project, document);
    EXPECT_TRUE(project->isVisible());
    EXPECT_EQ(frame->dockWidgetArea(project), Qt::LeftDockWidgetArea);
}

TEST_F(MainFrameCustomizeTest, CommandTakesAUserImageFromBesideTheProgram) {
    // Builds a 48x16 strip of three 16x16 images: a grey 192 face, each with an 8x8 red, green or
    // blue square at x and y 4 to 11.
    QImage strip(48, 16, QImage::Format_RGB32);
    strip.fill(QColor(192, 192, 192));
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    for (int i = 0; i < 3; ++i)
        for (int y = 4; y < 12; ++y)
            for (int x = 4; x < 12; ++x)
                strip.setPixelColor(i * 16 + x, y, colours[i]);
    ASSERT_TRUE(strip.save(folder.Path() + QStringLiteral("/UserImages.bmp"), "BMP"));
    // Samples pixel (8, 8), which lies inside the coloured square of every image.
    const auto centreOf = [](const QAction* action) {
        return action->icon().pixmap(16, 16).toImage().pixelColor(8, 8);
    };
    {
        auto frame = MakeFrame();
        ASSERT_TRUE(frame->Router().Execute(32770));
        CToolbarCustomizeDlg& dialog = *frame->CustomizeDialog();
        ASSERT_EQ(dialog.UserImageList()->count(), 3);
        Select(*dialog.CommandList(), QStringLiteral("编译"));
        // Row 1 is the green image, the second 16-pixel slice.
        dialog.UserImageList()->setCurrentRow(1);
        Button(dialog, QStringLiteral("设置按钮图像(&I)"))->click();
        EXPECT_EQ(centreOf(frame->Commands().Action(32913)), QColor(Qt::green));
        // The first frame is closed before the second is made; the restarted frame still shows
        // green, so the chosen image outlives the frame.
        ASSERT_TRUE(frame->close());
    }
    auto restarted = MakeFrame();
    EXPECT_EQ(centreOf(restarted->Commands().Action(32913)), QColor(Qt::green));
    // Pixel (0, 0) is on the grey face, which the icon makes transparent.
    EXPECT_EQ(restarted->Commands().Action(32913)->icon().pixmap(16, 16).toImage().pixelColor(0, 0).alpha(), 0)
        << "the grey face is transparent";
}

TEST_F(MainFrameCustomizeTest, AltDragMovesOrRemovesAButton) {
    auto frame = MakeFrame();
    CResourceToolBar& toolbar = *frame->ToolBar(128);
    const auto buttonOf = [&](unsigned id) { return toolbar.widgetForAction(frame->Commands().Action(id)); };
    int newProjects = 0;
    frame->MapCommand(32846, [&] { ++newProjects; });
    // Enables 32846 with its handler, so a plain click can run it at the end of the test.
    frame->RefreshCommands();

    QWidget* copy = buttonOf(57634);
    QTest::mousePress(copy, Qt::LeftButton, Qt::AltModifier);
    // Releasing with Alt at (5, 200), far below the button, takes the copy button off the toolbar.
    QTest::mouseRelease(copy, Qt::LeftButton, Qt::AltModifier, QPoint(5, 200));
    EXPECT_FALSE(Has(toolbar.Buttons(), 57634));

    QWidget* newProject = buttonOf(32846);
    // The release position is in the pressed button's coordinates, so the about button's point (4,
    // 4) is mapped through the common window and then made relative to the new-project button.
    const QPoint onAbout = buttonOf(57664)->mapTo(newProject->window(), QPoint(4, 4)) -
                           newProject->mapTo(newProject->window(), QPoint(0, 0));
    QTest::mousePress(newProject, Qt::LeftButton, Qt::AltModifier);
    QTest::mouseRelease(newProject, Qt::LeftButton, Qt::AltModifier, onAbout);
    const std::vector<unsigned> buttons = toolbar.Buttons();
    ASSERT_GE(buttons.size(), 2u);
    // Dropped on the about button (57664), the new-project button moves just before it, at the end
    // of the bar. An Alt drag never runs the command.
    EXPECT_EQ(std::vector<unsigned>(buttons.end() - 2, buttons.end()), (std::vector<unsigned>{32846, 57664}));
    EXPECT_EQ(newProjects, 0);

    QTest::mouseClick(buttonOf(32846), Qt::LeftButton);
    EXPECT_EQ(newProjects, 1) << "without Alt a click runs the command";
}
