// Tab groups of the documents and the tab menus.
#include "shell/CMDITabGroups.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/shell/MainFrameFixture.h"
#include "tests/support/EventLoop.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabBar>
#include <QTest>

namespace {

using MainFrameDocumentsTest = MainFrameFixture;

// Separators give 0 and other entries give their command id from data(), so whole menus can be
// compared as id lists.
QList<unsigned> Ids(const QMenu& menu) {
    QList<unsigned> ids;
    for (const QAction* action : menu.actions())
        ids << (action->isSeparator() ? 0u : action->data().toUInt());
    return ids;
}

// Each new document becomes the active one, so after the loop the last one added is active.
void OpenDocuments(CMainFrame& frame, int count) {
    for (int i = 0; i < count; ++i)
        frame.GetMDIArea()->AddDocument(new QLabel(QStringLiteral("doc %1").arg(i)));
}

} // namespace

TEST_F(MainFrameDocumentsTest, NewVerticalGroupThenMovesBetweenGroups) {
    auto frame = MakeFrame();
    CMDITabGroups& area = *frame->GetMDIArea();
    OpenDocuments(*frame, 3);
    QWidget* third = area.ActiveDocument()->widget();

    // 32965 moves the active document into a new group beside the first; Qt::Horizontal is the
    // side-by-side layout.
    ASSERT_TRUE(frame->Router().Execute(32965));
    ASSERT_EQ(area.GroupCount(), 2);
    EXPECT_EQ(area.orientation(), Qt::Horizontal);
    EXPECT_EQ(area.Group(0)->subWindowList().size(), 2);
    ASSERT_EQ(area.Group(1)->subWindowList().size(), 1);
    EXPECT_EQ(area.ActiveDocument()->widget(), third);
    EXPECT_EQ(area.GroupOf(area.ActiveDocument()), 1);
    // The groups stand side by side.
    EXPECT_LT(area.Group(0)->geometry().right(), area.Group(1)->geometry().left());

    const CMDITabGroups::AllowedMoves allowed = area.Allowed();
    EXPECT_FALSE(allowed.newHorizontalGroup);
    EXPECT_FALSE(allowed.newVerticalGroup) << "the new group holds one document only";
    EXPECT_FALSE(allowed.nextGroup);
    // The active document is in the last group, so it can move to the previous group only.
    EXPECT_TRUE(allowed.previousGroup);

    // 32967 moves it back to the previous group. The group it leaves is empty and is removed, and
    // the document menu 129 stays.
    ASSERT_TRUE(frame->Router().Execute(32967));
    EXPECT_EQ(area.GroupCount(), 1) << "the emptied group goes away";
    EXPECT_EQ(area.Documents().size(), 3);
    EXPECT_EQ(frame->CurrentMenuId(), 129);
}

TEST_F(MainFrameDocumentsTest, ClosingTheLastDocumentOfAGroupRemovesItAndActivatesAnotherGroup) {
    auto frame = MakeFrame();
    CMDITabGroups& area = *frame->GetMDIArea();
    OpenDocuments(*frame, 2);
    ASSERT_TRUE(frame->Router().Execute(32965));
    ASSERT_EQ(area.GroupCount(), 2);

    auto* bar = area.Group(1)->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    // The close button on the right of tab 0 of group 1, that group's only tab.
    QWidget* closeButton = bar->tabButton(0, QTabBar::RightSide);
    ASSERT_NE(closeButton, nullptr);
    QTest::mouseClick(closeButton, Qt::LeftButton);
    // The closed window is deleted later, as the program's event loop does.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The group is removed only after the events have run, so the test waits for it.
    ASSERT_TRUE(ProcessEventsUntil([&] { return area.GroupCount() == 1; })) << "the emptied group goes away";
    ASSERT_EQ(area.Documents().size(), 1);
    EXPECT_EQ(area.ActiveDocument(), area.Documents().first());
    EXPECT_EQ(frame->CurrentMenuId(), 129) << "a document is active: its menu stays";
}

TEST_F(MainFrameDocumentsTest, TabMenuShowsOnlyWhatIsAllowed) {
    auto frame = MakeFrame();
    OpenDocuments(*frame, 2);

    // false asks for the menu of a tab, which offers only close (57602).
    std::unique_ptr<QMenu> tabMenu = frame->BuildMDITabContextMenu(false);
    ASSERT_TRUE(tabMenu);
    EXPECT_EQ(Ids(*tabMenu), (QList<unsigned>{57602}));
    EXPECT_EQ(tabMenu->actions().at(0)->text(), QStringLiteral("关闭&C"));

    // true asks for the menu shown after a tab is dropped. With one group it offers both new-group
    // commands, a separator and cancel (32968).
    std::unique_ptr<QMenu> dropMenu = frame->BuildMDITabContextMenu(true);
    ASSERT_TRUE(dropMenu);
    EXPECT_EQ(Ids(*dropMenu), (QList<unsigned>{32966, 32965, 0, 32968}));

    frame->Router().Execute(32966);
    EXPECT_EQ(frame->GetMDIArea()->orientation(), Qt::Vertical);
    dropMenu = frame->BuildMDITabContextMenu(true);
    // After the vertical split (32966), only a move to the previous group and cancel remain.
    EXPECT_EQ(Ids(*dropMenu), (QList<unsigned>{32967, 0, 32968}));

    // Cancel is accepted and does nothing.
    EXPECT_TRUE(frame->Router().Execute(32968));
    EXPECT_EQ(frame->GetMDIArea()->GroupCount(), 2);
}

TEST(CMDITabGroupsTest, RightClickOnATabAsksOnceForItsDocumentMenu) {
    CMDITabGroups area;
    area.show();
    for (int i = 0; i < 3; ++i)
        area.AddDocument(new QLabel(QStringLiteral("doc %1").arg(i)));
    auto* bar = area.Group(0)->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    QList<QMdiSubWindow*> asked;
    QObject::connect(&area, &CMDITabGroups::TabMenuRequested,
                     [&](QMdiSubWindow* document, const QPoint&) { asked << document; });

    // The signal is emitted at the centre of tab 1 instead of a real right-click; the area must
    // report that tab's sub-window exactly once.
    emit bar->customContextMenuRequested(bar->tabRect(1).center());

    EXPECT_EQ(asked, (QList<QMdiSubWindow*>{area.Group(0)->subWindowList().at(1)}));
}
