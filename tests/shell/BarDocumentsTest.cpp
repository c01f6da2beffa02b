// The docking bars turned into tabbed documents through their titles' context menu and back through the tab
// menu (menu 205), by closing the document or from the bar list; the watch and output tabs dragged into windows
// of their own; the frame closed in these states and started again.
#include "comm/dialogs/CStatusGridCtrl.h"
#include "platform/widgets/CBCGPTabWnd.h"
#include "project/base/OutputLines.h"
#include "shell/CMDITabGroups.h"
#include "shell/COutputList.h"
#include "shell/CResourceToolBar.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/shell/ProjectTreeFixture.h"
#include "tests/support/ContextMenuChoice.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TabDrag.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabBar>

namespace {

// Command ids compared with the first field of each PopupEntry and passed to the menu choosers.
// kTabbedDocument picks the entry that turns a bar into a document; kClose is the tab menu's close
// entry.
constexpr unsigned kTabbedDocument = 34516;
constexpr unsigned kClose = 57602;

// Every test runs on a real CMainFrame with a new project. contents keeps each bar's widget as it
// was at SetUp, so the tests can check that the very same widget pointer moves into the document
// and comes back.
class BarDocumentsTest : public ProjectTreeFixtureOf<CMainFrame> {
protected:
    // The first test walks the bars in this order: project, output, watch.
    QList<QDockWidget*> Bars() const { return {frame->ProjectBar(), frame->OutputBar(), frame->WatchBar()}; }

    // The bar's title right-clicked, and the command chosen in its menu.
    QList<PopupEntry> ChooseInTitleMenu(QDockWidget& bar, unsigned commandId) {
        // The title widget is dereferenced without a check, so each bar needs its own title
        // widget. The click lands 10 pixels in, at half the widget's height.
        QWidget& title = *bar.titleBarWidget();
        return ContextMenuChoice::Choose(title, QPoint(10, title.height() / 2), commandId);
    }
    // raise brings a bar that sits tabbed behind a neighbour to the front. An ASSERT inside a void
    // helper only returns from the helper, so if the bar never shows, the caller goes on and fails
    // at later checks.
    void Show(QDockWidget& bar) {
        bar.raise();
        ASSERT_TRUE(ProcessEventsUntil([&] { return bar.isVisible(); }));
    }
    // The bar turned into a document through its title; the document.
    QMdiSubWindow* ToDocument(QDockWidget& bar) {
        Show(bar);
        ChooseInTitleMenu(bar, kTabbedDocument);
        QMdiSubWindow* document = frame->MDIGetActive();
        // This is EXPECT, not ASSERT, so the active window is returned even when it does not hold
        // the bar's widget. Callers that need the window assert on the pointer.
        EXPECT_TRUE(document && document->widget() && document->widget() == Content(bar));
        return document;
    }
    QList<QMdiSubWindow*> Documents() {
        // Closed sub-windows are deleted later, through deferred delete. Sending those events
        // before reading the list keeps windows that are already closed out of it.
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return frame->GetMDIArea()->Documents();
    }
    // Gives nullptr for a bar that was not recorded in SetUp.
    QWidget* Content(QDockWidget& bar) const { return contents.value(&bar); }
    QStringList OutputLines() const {
        QStringList lines;
        const COutputList& list = frame->OutputBar()->GetOutputList();
        for (int row = 0; row < list.count(); ++row)
            lines << list.item(row)->text();
        return lines;
    }
    // What each bar shows: the project tree's top entries, the output's lines, the first watch grid's rows.
    QStringList Shown(QDockWidget& bar) const {
        // For the project bar, the root's children are listed first and then the root's own text.
        // Any bar that is neither the project bar nor the output bar is read as the watch bar.
        if (&bar == frame->ProjectBar())
            return ChildTexts(Root()) << Root()->text(0);
        if (&bar == frame->OutputBar())
            return OutputLines();
        QStringList rows;
        const QAbstractItemModel& model = *frame->WatchBar()->Grid(0)->model();
        for (int row = 0; row < model.rowCount(); ++row)
            rows << model.index(row, CStatusGridCtrl::AddressColumn).data().toString();
        return rows;
    }
    // Types the address into the first row of the watch grid (F2, the text, Enter).
    static void TypeAddress(CStatusGridCtrl& grid, const QString& address) {
        grid.setCurrentIndex(grid.model()->index(0, CStatusGridCtrl::AddressColumn));
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_F2);
        // The editor is looked up among the viewport's children after F2. If none opened, the
        // helper stops at ASSERT_NE and types nothing.
        auto* editor = grid.viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, address);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    void SetUp() override {
        ProjectTreeFixtureOf::SetUp();
        NewProject();
        // These two lines give the output bar something to show, because Shown must not be empty
        // in the first test.
        AddOutputLine(QStringLiteral("first line"));
        AddOutputLine(QStringLiteral("second line"));
        for (QDockWidget* bar : Bars())
            contents.insert(bar, bar->widget());
    }

    QHash<QDockWidget*, QWidget*> contents;
};

} // namespace

TEST_F(BarDocumentsTest, EachBarBecomesADocumentThroughItsTitleAndComesBackThroughTheTabMenu) {
    // A document of another kind: its tab menu has no tabbed-document entry.
    QMdiSubWindow* other = frame->GetMDIArea()->AddDocument(new QLabel(QStringLiteral("other")));
    // Taken after the label document is added, so the list holds the project's windows plus the
    // label. After each round trip the list must equal it again.
    const QList<QMdiSubWindow*> projectDocuments = Documents();
    EXPECT_EQ(ContextMenuChoice::ChooseInTabMenu(*other, kTabbedDocument),
              (QList<PopupEntry>{{kClose, QStringLiteral("关闭&C"), false, false}}));

    for (QDockWidget* bar : Bars()) {
        SCOPED_TRACE(bar->windowTitle().toStdString());
        Show(*bar);
        // The place and the tabbed neighbours are recorded first, so the test can check that
        // turning back puts the bar where it was.
        const Qt::DockWidgetArea area = frame->dockWidgetArea(bar);
        const QList<QDockWidget*> neighbours = frame->tabifiedDockWidgets(bar);
        const QStringList shown = Shown(*bar);
        ASSERT_FALSE(shown.isEmpty());

        // After the bar list: the tab menu's entry, unchecked.
        const QList<PopupEntry> titleMenu = ChooseInTitleMenu(*bar, kTabbedDocument);
        ASSERT_FALSE(titleMenu.isEmpty());
        EXPECT_EQ(titleMenu.constLast(),
                  (PopupEntry{kTabbedDocument, QStringLiteral("&Tabbed Document"), true, false}));
        QMdiSubWindow* document = frame->MDIGetActive();
        ASSERT_NE(document, nullptr);
        EXPECT_NE(document, other);
        EXPECT_EQ(document->widget(), Content(*bar));
        EXPECT_EQ(document->windowTitle(), bar->windowTitle());
        // While its widget sits in the document, the dock widget itself stays hidden.
        EXPECT_TRUE(bar->isHidden());
        // The widget only becomes visible after events are processed, which is why the test waits.
        EXPECT_TRUE(ProcessEventsUntil([&] { return Content(*bar)->isVisible(); }));
        EXPECT_EQ(Shown(*bar), shown);

        // The other document's tab clicked, then this one's: its menu turns it back.
        EXPECT_EQ(ContextMenuChoice::ChooseInTabMenu(*other, kTabbedDocument).size(), 1);
        // In the document's tab menu the entry's last flag is true, unlike in the title menu.
        // Choosing it turns the document back into the bar.
        EXPECT_EQ(ContextMenuChoice::ChooseInTabMenu(*document, kTabbedDocument),
                  (QList<PopupEntry>{{kClose, QStringLiteral("关闭&C"), false, false},
                                     {kTabbedDocument, QStringLiteral("&Tabbed Document"), true, true}}));
        EXPECT_EQ(Documents(), projectDocuments);
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->widget(), Content(*bar));
        EXPECT_TRUE(Content(*bar)->isVisible());
        EXPECT_EQ(frame->dockWidgetArea(bar), area);
        EXPECT_EQ(frame->tabifiedDockWidgets(bar), neighbours);
        EXPECT_EQ(Shown(*bar), shown);
    }
}

TEST_F(BarDocumentsTest, ABarShownAsTheActiveDocumentKeepsTheFramesMenu) {
    QMdiSubWindow* output = ToDocument(*frame->OutputBar());
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(frame->CurrentMenuId(), CMainFrame::kFrameResourceId);

    // A ladder window opened beside it shows the documents' menu while it is the active one.
    DoubleClick(Find(CProjectTreeCtrl::ItemKind::ProgramUnit));
    QMdiSubWindow* ladder = frame->MDIGetActive();
    ASSERT_TRUE(ladder != nullptr && ladder != output);
    EXPECT_EQ(frame->CurrentMenuId(), CMainFrame::kDocumentResourceId);
    // Going output, ladder, output checks the menu switch in both directions.
    for (QMdiSubWindow* active : {output, ladder, output}) {
        QMdiArea& group = *active->mdiArea();
        QTabBar& tabs = *group.findChild<QTabBar*>();
        // The tab index is taken as the window's position in subWindowList of that window's own
        // area. This expects the tab bar to list the windows in the same order.
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(int(group.subWindowList().indexOf(active))).center());
        ASSERT_EQ(frame->MDIGetActive(), active);
        EXPECT_EQ(frame->CurrentMenuId(),
                  active == ladder ? CMainFrame::kDocumentResourceId : CMainFrame::kFrameResourceId);
    }
}

TEST_F(BarDocumentsTest, ClosingABarsDocumentOrShowingTheBarFromTheBarListPutsTheBarBack) {
    QDockWidget& output = *frame->OutputBar();
    QDockWidget& watch = *frame->WatchBar();
    QDockWidget& project = *frame->ProjectBar();
    QMdiSubWindow* outputDocument = ToDocument(output);
    ASSERT_NE(outputDocument, nullptr);
    ToDocument(watch);
    ToDocument(project);
    // Beside the main program's window.
    ASSERT_EQ(Documents().size(), 4);

    // The tab's close button.
    QTabBar& tabs = *outputDocument->mdiArea()->findChild<QTabBar*>();
    const int tab = int(outputDocument->mdiArea()->subWindowList().indexOf(outputDocument));
    QTest::mouseClick(tabs.tabButton(tab, QTabBar::RightSide), Qt::LeftButton);
    EXPECT_EQ(Documents().size(), 3);
    EXPECT_TRUE(output.isVisible());
    EXPECT_EQ(output.widget(), Content(output));
    // The output lines survive the round trip.
    EXPECT_EQ(OutputLines(), (QStringList{"first line", "second line"}));

    // The bar list of the toolbars' context menu.
    const QAction* entry = watch.toggleViewAction();
    // The watch bar's toggle-view action is picked out of toolbar 128's context menu by identity,
    // not by its text.
    const QList<PopupEntry> barList = ContextMenuChoice::Choose(
        *frame->ToolBar(128), QPoint(2, 2), [entry](const QAction& action) { return &action == entry; });
    EXPECT_TRUE(barList.contains(PopupEntry{0, entry->text(), true, false}));
    // Showing the watch bar from the list also removes its document. That leaves 2: the project
    // bar's document and the main program's window.
    EXPECT_EQ(Documents().size(), 2);
    EXPECT_TRUE(watch.isVisible());
    EXPECT_EQ(watch.widget(), Content(watch));

    // Closing the project closes its documents, not the bar's.
    prompts.AnswerMessageBox(IDNO);
    ASSERT_TRUE(frame->Router().Execute(ProjectCommands::kCloseProject));
    // The main program's window closes with the project. The project bar's document stays, still
    // holding the bar's own widget.
    ASSERT_EQ(Documents().size(), 1);
    EXPECT_EQ(Documents().front()->widget(), Content(project));
}

TEST_F(BarDocumentsTest, ClosingTheFrameWithBarsAsDocumentsAndTabsFloatingLosesNothing) {
    // The project is saved under a name first, so the watch table typed later can be written at
    // closing and read back.
    SaveAs(Work(QStringLiteral("plant")));
    CWatchBar& watch = *frame->WatchBar();
    Show(watch);
    QWidget* floatingWatch = TabDrag::DragOff(*watch.Tabs(), 1);
    ASSERT_NE(floatingWatch, nullptr);
    ASSERT_TRUE(TabDrag::BringToFront(*floatingWatch));
    TypeAddress(*watch.Grid(1), QStringLiteral("D5"));
    // When the editor leaves the viewport, the typed address has been committed.
    ASSERT_TRUE(ProcessEventsUntil([&] { return !watch.Grid(1)->viewport()->findChild<QLineEdit*>(); }));
    // The watch bar becomes a document while one of its tabs still floats.
    ToDocument(watch);
    Show(*frame->OutputBar());
    ASSERT_NE(TabDrag::DragOff(frame->OutputBar()->GetTabWindow(), 0), nullptr);
    ToDocument(*frame->ProjectBar());

    // The changed watch table is saved at the question.
    prompts.AnswerMessageBox(IDYES);
    ASSERT_TRUE(frame->close());
    // The old frame is destroyed before a new one is built on the same registry and templates.
    frame.reset();
    frame = std::make_unique<CMainFrame>();
    frame->SetContext({nullptr, registry.get(), 33086, nullptr, 32, &templates, {}});
    ASSERT_TRUE(frame->LoadFrame(CMainFrame::kFrameResourceId, resources));
    frame->show();

    // After the restart no bar is a document any more: each one is shown docked in the area listed
    // below.
    EXPECT_TRUE(Documents().isEmpty());
    const struct {
        QDockWidget* bar;
        Qt::DockWidgetArea area;
    } places[] = {{frame->ProjectBar(), Qt::LeftDockWidgetArea},
                  {frame->OutputBar(), Qt::BottomDockWidgetArea},
                  {frame->WatchBar(), Qt::BottomDockWidgetArea}};
    for (const auto& place : places) {
        SCOPED_TRACE(place.bar->windowTitle().toStdString());
        EXPECT_FALSE(place.bar->isHidden());
        EXPECT_EQ(frame->dockWidgetArea(place.bar), place.area);
    }
    EXPECT_EQ(frame->tabifiedDockWidgets(frame->OutputBar()), QList<QDockWidget*>{frame->WatchBar()});
    // The floated tabs are back in their bars: 4 tabs in the watch bar and 1 in the output bar.
    EXPECT_EQ(frame->WatchBar()->Tabs()->count(), 4);
    EXPECT_EQ(frame->OutputBar()->GetTabWindow().count(), 1);

    ASSERT_TRUE(frame->OpenProjectFile(Work(QStringLiteral("plant.szp"))));
    // D5 in grid 1 shows that the watch change was saved at the question and read back with the
    // project.
    EXPECT_EQ(frame->WatchBar()->Grid(1)->model()->index(0, CStatusGridCtrl::AddressColumn).data().toString(),
              QStringLiteral("D5"));
    EXPECT_EQ(prompts.Unanswered(), 0);
}
