// The ladder window: layout of the unit, selection with mouse and keys, the network commands with undo and
// redo, captions and context menus, scrolling, drag-and-drop, force and locate.
#include "LadderViewFixture.h"

#include "tests/ladder/RungBuilder.h"
#include "config/model/CProgEditorOption.h"
#include "ladder/CLocateInfoNode.h"
#include "ladder/LadderViewPort.h"
#include "ladder/NetworkClipboard.h"
#include "project/CConfigCollection.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include "tests/support/TestPaths.h"

namespace {

// Display rectangles of nested items are relative to their network, which is why the tests below
// add the network's left and top to them.
CRect Rect(CVisualEntity& entity) {
    return entity.GetDisplayRect();
}

// By default a point 5 pixels in from the top-left corner, so a click hits the entity rather than
// its border.
CPoint Inside(const CRect& rect, int dx = 5, int dy = 5) {
    return CPoint(rect.left + dx, rect.top + dy);
}

// Every test here starts from SetUp's five networks with the display flags clear.
class LadderViewTest : public LadderViewFixture {};

TEST_F(LadderViewTest, FlagsClearStackNetworksUnderAnEmptyTitleAndCollapseThroughTheHandle) {
    CNetwork* first = unit.GetNetworkAt(0);
    CNetwork* second = unit.GetNetworkAt(1);
    // The first network starts 2 pixels down, and each later one starts at the bottom of the one
    // before it.
    EXPECT_EQ(Rect(*first).top, 2);
    EXPECT_EQ(Rect(*second).top, Rect(*first).bottom);
    EXPECT_EQ(unit.GetNetworkAt(2)->GetNumberLabel().GetText(), QStringLiteral("网络3"));

    const int secondTop = Rect(*second).top;
    // A click 10 pixels into the first network's top-left corner lands on the expand handle and
    // folds the network, so the second network moves up to the first one's new bottom.
    Click(CPoint(Rect(*first).left + 10, Rect(*first).top + 10));
    Paint();
    EXPECT_FALSE(first->GetControl().IsExpanded());
    // Folded, the network keeps only its title area plus 5 pixels.
    EXPECT_EQ(Rect(*first).Height(), first->GetTitle().GetLayoutRect().bottom + 5);
    EXPECT_LT(Rect(*second).top, secondTop);
    EXPECT_EQ(Rect(*second).top, Rect(*first).bottom);

    // Clicking the same point again unfolds the network, and the second one returns to its old
    // top.
    Click(CPoint(Rect(*first).left + 10, Rect(*first).top + 10));
    Paint();
    EXPECT_EQ(Rect(*second).top, secondTop);
}

TEST_F(LadderViewTest, RubberBandCutsTwoNetworksAsOneStepThatUndoAndRedoReplay) {
    CNetwork* second = unit.GetNetworkAt(1);
    CNetwork* third = unit.GetNetworkAt(2);
    // The drag runs from x 600 on the second network up-left to x 300 on the third, so the band
    // covers both; both become multi-selected and no single network stays active.
    DragMouse(CPoint(600, Rect(*second).top + 5), CPoint(300, Rect(*third).top + 5));
    EXPECT_EQ(second->GetSelectState(), CVisualEntity::MultiSelected);
    EXPECT_EQ(third->GetSelectState(), CVisualEntity::MultiSelected);
    EXPECT_EQ(unit.GetActiveChild(), nullptr);

    EXPECT_EQ(State(CLogicProgView::kCut).Text(), QStringLiteral("剪切网络"));
    // A single undo name for two networks shows that the cut is recorded as one step, and undo and
    // redo each replay it whole.
    ASSERT_TRUE(Execute(CLogicProgView::kCut));
    EXPECT_EQ(Titles(), QStringList({"N1", "N4", "N5"}));
    // The list format on the clipboard is what later makes Paste insert in front of the active
    // network.
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(NetworkClipboard::kNetworkListFormat));
    QStringList names;
    view->GetUndoNames(names);
    EXPECT_EQ(names, QStringList({"剪切网络"}));

    ASSERT_TRUE(Execute(CLogicProgView::kUndo));
    EXPECT_EQ(Titles(), QStringList({"N1", "N2", "N3", "N4", "N5"}));
    ASSERT_TRUE(Execute(CLogicProgView::kRedo));
    EXPECT_EQ(Titles(), QStringList({"N1", "N4", "N5"}));
}

TEST_F(LadderViewTest, UndoNamesComeNewestFirstAndStepsUndoSeveral) {
    // Assigning the selection list directly skips mouse handling; the cut then removes N1 and N2.
    unit.GetSelectedNetworks() = {unit.GetNetworkAt(0), unit.GetNetworkAt(1)};
    ASSERT_TRUE(Execute(CLogicProgView::kCut));
    // Insert and delete work on the active network whose active child is its control, so both
    // levels are set before each of these commands.
    unit.GetNetworkAt(0)->SetActiveChild(&unit.GetNetworkAt(0)->GetControl());
    unit.SetActiveChild(unit.GetNetworkAt(0));
    ASSERT_TRUE(Execute(CLogicProgView::kInsertNetwork));
    // Add succeeds but records no step: four commands leave three undo names.
    ASSERT_TRUE(Execute(CLogicProgView::kAddNetwork));
    unit.SetActiveChild(unit.GetNetworkAt(0));
    unit.GetNetworkAt(0)->SetActiveChild(&unit.GetNetworkAt(0)->GetControl());
    ASSERT_TRUE(Execute(CLogicProgView::kDeleteNetwork));
    QStringList names;
    view->GetUndoNames(names);
    EXPECT_EQ(names, QStringList({"删除网格", "插入网格", "剪切网络"}));

    // kCut is not an undo or redo id and is refused; three undo steps then empty the stack.
    EXPECT_FALSE(view->UndoRedoSteps(CLogicProgView::kCut, 3));
    ASSERT_TRUE(view->UndoRedoSteps(CLogicProgView::kUndo, 3));
    EXPECT_EQ(unit.GetCommandManager().GetUndoCount(), 0);
    // The added network has no undo step; the cut ones are back in front of it.
    EXPECT_EQ(Titles(), QStringList({"N1", "N2", "N3", "N4", "N5", "网络标题"}));
    names.clear();
    view->GetRedoNames(names);
    // Redo names are newest-first as well, so the cut, which was undone last, heads the list.
    EXPECT_EQ(names.first(), QStringLiteral("剪切网络"));
}

TEST_F(LadderViewTest, SingleNetworkIsSelectedWholeByCtrlAAndDeleteKeepsItWithoutARecord) {
    Open(QStringLiteral("Pelmira"), 1);
    // With a single network, Ctrl+A makes it active with its control chosen and leaves the
    // selection list empty.
    QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier);
    CNetwork* only = unit.GetNetworkAt(0);
    EXPECT_EQ(unit.GetActiveChild(), only);
    EXPECT_EQ(only->GetActiveChild(), &only->GetControl());
    EXPECT_TRUE(unit.GetSelectedNetworks().isEmpty());

    // The answer is queued before the key so the scripted message box returns at once; deleting
    // the only network is refused with that message and nothing is recorded.
    prompts.AnswerMessageBox(IDOK);
    QTest::keyClick(view.get(), Qt::Key_Delete);
    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_EQ(prompts.Shown()[0].text, QStringLiteral("程序必须包含一个以上的网络"));
    EXPECT_EQ(unit.GetNetworkCount(), 1);
    EXPECT_EQ(unit.GetCommandManager().GetUndoCount(), 0);
}

TEST_F(LadderViewTest, AllNetworksSelectedDeleteRecordsAllButTheKeptOne) {
    // With all five selected, Delete removes four and keeps N5, and a single undo brings all four
    // back.
    QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier);
    prompts.AnswerMessageBox(IDOK);
    QTest::keyClick(view.get(), Qt::Key_Delete);
    EXPECT_EQ(Titles(), QStringList({"N5"}));
    ASSERT_TRUE(Execute(CLogicProgView::kUndo));
    EXPECT_EQ(Titles(), QStringList({"N1", "N2", "N3", "N4", "N5"}));
}

TEST_F(LadderViewTest, DeletingANetworkSelectsTheNextOneWholeOrThePreviousAfterTheLast) {
    struct Case {
        int index;
        const char* selected;
    };
    // Deleting N2 (index 1) selects the next network, N3; deleting the last one, N5 (index 4),
    // selects the one before it, N4.
    for (const Case& c : {Case{1, "N3"}, Case{4, "N4"}}) {
        // Reopened on each pass so that the indexes refer to the original five networks.
        Open(QStringLiteral("Pelmira"), 5);
        CNetwork* network = unit.GetNetworkAt(c.index);
        // A point 40 pixels below the network's top lands on its control, which the assert checks
        // before the delete.
        Click(CPoint(Rect(*network).left + 10, Rect(*network).top + 40));
        ASSERT_EQ(network->GetActiveChild(), &network->GetControl()) << c.index;
        ASSERT_TRUE(Execute(CLogicProgView::kDeleteNetwork));
        auto* next = dynamic_cast<CNetwork*>(unit.GetActiveChild());
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->GetTitle().GetText(), QString::fromLatin1(c.selected));
        EXPECT_EQ(next->GetActiveChild(), &next->GetControl());
    }
}

TEST_F(LadderViewTest, PasteGoesInFrontOfTheActiveNetworkForAListAndOfTheSelectedOneForANetwork) {
    unit.GetSelectedNetworks() = {unit.GetNetworkAt(0), unit.GetNetworkAt(1)};
    ASSERT_TRUE(Execute(CLogicProgView::kCopy));
    CNetwork* fourth = unit.GetNetworkAt(3);
    Click(CPoint(Rect(*fourth).left + 10, Rect(*fourth).top + 40));
    ASSERT_TRUE(Execute(CLogicProgView::kPaste));
    // The list copy of N1 and N2 goes in front of the clicked N4.
    EXPECT_EQ(Titles(), QStringList({"N1", "N2", "N3", "N1", "N2", "N4", "N5"}));

    // A single network's copy puts no list format on the clipboard, so Paste places it in front of
    // the selected network: N2 lands before N5 at index 6.
    unit.GetNetworkAt(4)->CopyToClipboard();
    ASSERT_FALSE(QGuiApplication::clipboard()->mimeData()->hasFormat(NetworkClipboard::kNetworkListFormat));
    unit.SetActiveChild(unit.GetNetworkAt(6));
    unit.GetNetworkAt(6)->SetActiveChild(&unit.GetNetworkAt(6)->GetControl());
    ASSERT_TRUE(Execute(CLogicProgView::kPaste));
    EXPECT_EQ(Titles(), QStringList({"N1", "N2", "N3", "N1", "N2", "N4", "N2", "N5"}));
}

TEST_F(LadderViewTest, ClipboardCaptionsFollowTheSelectionInBothLanguages) {
    struct Case {
        const char* library;
        unsigned id;
        const char* network;
        const char* element;
    };
    const Case cases[] = {
        {"Pelmira", CLogicProgView::kCopy, "复制网络", "复制"},  {"Pelmira", CLogicProgView::kCut, "剪切网络", "剪切"},
        {"Pelmira", CLogicProgView::kPaste, "粘贴网络", "粘贴"}, {"Pelmira", CLogicProgView::kDelete, "删除网络", "删除"},
        {"Dovatel", CLogicProgView::kCopy, "Copy Network", "Copy"},
        {"Dovatel", CLogicProgView::kDelete, "Delete networks", "Delete"},
    };
    for (const Case& c : cases) {
        // Each case reopens with three networks: with nothing selected the element caption shows,
        // and after SelectAll the network caption.
        Open(QString::fromLatin1(c.library), 3);
        EXPECT_EQ(State(c.id).Text(), QString::fromUtf8(c.element)) << c.id;
        view->SelectAll();
        EXPECT_EQ(State(c.id).Text(), QString::fromUtf8(c.network)) << c.id;
    }
}

// Separators become "-" so a whole menu layout compares as one list.
QStringList MenuTexts(QMenu& menu) {
    QStringList texts;
    for (QAction* action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

TEST_F(LadderViewTest, ContextMenusFitTheSelectionAndMonitoring) {
    // With nothing selected the menu offers element editing and node insertion; after SelectAll it
    // offers network commands; while monitoring it offers only the two force commands.
    std::unique_ptr<QMenu> menu = view->BuildContextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(MenuTexts(*menu), QStringList({"剪切", "复制", "粘贴", "删除", "-", "查找", "-", "插入常开节点",
                                             "插入常闭节点", "插入上升沿节点", "插入下降沿节点", "插入输出节点",
                                             "-", "插入并联节点", "插入并联输出节点"}));
    view->SelectAll();
    menu = view->BuildContextMenu();
    EXPECT_EQ(MenuTexts(*menu), QStringList({"剪切网络", "复制网络", "粘贴网络", "-", "查找", "-", "添加网络",
                                             "插入网络", "删除网络"}));
    Open(QStringLiteral("Dovatel"), 3);
    menu = view->BuildContextMenu();
    EXPECT_TRUE(MenuTexts(*menu).contains(QStringLiteral("Insert Normally Open Contact")));
    // Monitoring is a flag on the test project's host that each menu build reads, so no reopen is
    // needed.
    project.host.monitoring = true;
    menu = view->BuildContextMenu();
    EXPECT_EQ(MenuTexts(*menu), QStringList({"Force ON", "Force OFF"}));
}

TEST_F(LadderViewTest, AddingANetworkToALongUnitScrollsItIntoView) {
    // With 200 networks the unit is far taller than the 700-pixel window, so the added network at
    // index 200 is visible only if the view scrolls to it.
    Open(QStringLiteral("Pelmira"), 200);
    ASSERT_TRUE(Execute(CLogicProgView::kAddNetwork));
    CNetwork* added = unit.GetNetworkAt(200);
    const CRect visible = view->VisibleRect();
    EXPECT_GE(Rect(*added).top, visible.top);
    EXPECT_LE(Rect(*added).bottom, visible.bottom);
}

TEST_F(LadderViewTest, ButtonHeldBelowTheViewportScrollsOneStepPerTick) {
    Open(QStringLiteral("Pelmira"), 50);
    QWidget* viewport = view->viewport();
    // The button is pressed at y 300 and then moved 40 pixels below the viewport; each tick,
    // called directly rather than through a timer, adds kAutoScrollStep, and the release ends
    // auto-scrolling.
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(600, 300));
    const QPoint below(600, viewport->height() + 40);
    QMouseEvent move(QEvent::MouseMove, below, viewport->mapToGlobal(below), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    ASSERT_TRUE(view->IsAutoScrolling());
    const int before = view->verticalScrollBar()->value();
    view->OnAutoScrollTick();
    EXPECT_EQ(view->verticalScrollBar()->value(), before + CLogicProgView::kAutoScrollStep);
    view->OnAutoScrollTick();
    EXPECT_EQ(view->verticalScrollBar()->value(), before + 2 * CLogicProgView::kAutoScrollStep);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, below);
    EXPECT_FALSE(view->IsAutoScrolling());
}

TEST_F(LadderViewTest, DragEventsReachTheModelsWithDocumentPointsAndADropOnTheTitleInsertsNothing) {
    Open(QStringLiteral("Pelmira"), 20);
    // After scrolling 400 pixels, a network whose top is beyond 450 lies below the scrolled
    // offset; this checks that drag events are turned from viewport points back into document
    // points.
    view->verticalScrollBar()->setValue(400);
    CNetwork* target = nullptr;
    for (CNetwork* network : unit.GetNetworks())
        if (Rect(*network).top > 450 && !target)
            target = network;
    ASSERT_NE(target, nullptr);
    QMimeData data;
    data.setData(QStringLiteral("LadderModel"), QByteArray("1"));
    const CRect diagram = target->GetDiagram().GetDisplayRect();
    // The diagram rectangle is relative to its network, so the network's left and top are added to
    // get a document point 5 pixels into the diagram.
    const QPoint over = ToViewport(CPoint(Rect(*target).left + diagram.left + 5, Rect(*target).top + diagram.top + 5));
    QDragEnterEvent enter(over, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    QDragMoveEvent dragMove(over, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &dragMove);
    // A drag move over the diagram makes that network and its diagram active and answers with a
    // move action.
    EXPECT_EQ(unit.GetActiveChild(), target);
    EXPECT_EQ(target->GetActiveChild(), &target->GetDiagram());
    EXPECT_EQ(dragMove.dropAction(), Qt::MoveAction);

    // Program titles are shown so the unit title has a rectangle to drop on; the node count of
    // network 0 is noted first to show that the drop added nothing.
    SetDisplayFlags(CProgEditorOption::ShowProgramTitles);
    view->verticalScrollBar()->setValue(0);
    Paint();
    const qsizetype nodes = unit.GetNetworkAt(0)->GetDiagram().GetNodes().GetCount();
    const QPoint onTitle = ToViewport(Inside(unit.GetTitle().GetDisplayRect()));
    QDropEvent drop(onTitle, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    EXPECT_EQ(unit.GetActiveChild(), &unit.GetTitle());
    EXPECT_EQ(unit.GetNetworkCount(), 20);
    EXPECT_EQ(unit.GetNetworkAt(0)->GetDiagram().GetNodes().GetCount(), nodes);
}

// Activates the network, its diagram and the node in turn, so the element with that operand
// becomes the deepest active child that the force commands act on; the operand must exist in that
// network.
void SelectElement(CLogicProg& unit, int network, const QString& operand) {
    CNetwork* selected = unit.GetNetworkAt(network);
    CLadderNode* node = RungBuilder::ElementOf(selected->GetDiagram(), operand);
    ASSERT_NE(node, nullptr);
    unit.SetActiveChild(selected);
    selected->SetActiveChild(&selected->GetDiagram());
    selected->GetDiagram().SetActiveChild(node);
}

TEST_F(LadderViewTest, ForceActsOnMonitoredBitElementsOnly) {
    // The fifth network is replaced by one reading X0, so index 4 holds an input element.
    unit.TakeNetworkAt(4);
    CNetwork* inputs = unit.AddNetwork();
    RungBuilder::Fill(inputs->GetDiagram(), QStringLiteral("LD(X0) OUT(Y7)"));

    SelectElement(unit, 4, QStringLiteral("X0"));
    project.host.monitoring = true;
    // An X element stays disabled even while monitoring.
    EXPECT_FALSE(State(CLogicProgView::kForceOn).IsEnabled());
    EXPECT_FALSE(State(CLogicProgView::kForceOff).IsEnabled());

    SelectElement(unit, 0, QStringLiteral("M0"));
    project.host.monitoring = false;
    // M0 is disabled while not monitoring, and Execute then sends no write at all.
    EXPECT_FALSE(State(CLogicProgView::kForceOn).IsEnabled());
    EXPECT_FALSE(Execute(CLogicProgView::kForceOn));
    EXPECT_TRUE(project.host.monitor.writes.empty());

    project.host.monitoring = true;
    QString address = QStringLiteral("M0");
    // M0's address type gives the bit area and base that the write must use; M0 is offset 0 from
    // that base.
    const CAddrType* type = GetProjectManager()->GetConfigCollection().AddrTypeTable.FindAddrType(address);
    ASSERT_NE(type, nullptr);
    EXPECT_FALSE(State(CLogicProgView::kForceOff).IsEnabled());
    ASSERT_TRUE(Execute(CLogicProgView::kForceOn));
    ASSERT_EQ(project.host.monitor.writes.size(), 1u);
    const CModAddr& write = project.host.monitor.writes[0];
    EXPECT_EQ(write.Width, 1);
    EXPECT_EQ(write.Addr, type->BitModbusBase + 0);
    EXPECT_EQ(write.Area, type->BitModbusArea);
    EXPECT_EQ(write.Count, 1);
    EXPECT_EQ(write.Value[0], 1);

    // Once the monitored bit reads 1, Force ON is disabled and Force OFF writes 0; with the bit at
    // 0 earlier, Force OFF was the one disabled.
    project.host.monitor.SetValue(type->BitModbusArea, type->BitModbusBase, 1);
    EXPECT_FALSE(State(CLogicProgView::kForceOn).IsEnabled());
    ASSERT_TRUE(Execute(CLogicProgView::kForceOff));
    EXPECT_EQ(project.host.monitor.writes.back().Value[0], 0);
}

TEST_F(LadderViewTest, LocateSelectsTheNodeAndScrollsToItUnlessTheNetworkIsGone) {
    Open(QStringLiteral("Pelmira"), 60);
    CNetwork* far = unit.GetNetworkAt(50);
    CLadderNode* node = RungBuilder::ElementOf(far->GetDiagram(), QStringLiteral("M50"));
    ASSERT_NE(node, nullptr);

    // Network 40 is taken out of the unit; locating inside it changes neither the active child nor
    // the scroll position.
    std::unique_ptr<CNetwork> removed = unit.TakeNetworkAt(40);
    view->LocateInLadder(CLocateInfoNode(&unit, removed.get(), nullptr));
    EXPECT_EQ(unit.GetActiveChild(), nullptr);
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);

    // Locating an existing node makes it the deepest active child and scrolls so that the node's
    // top sits kScrollMargin below the top of the viewport.
    view->LocateInLadder(CLocateInfoNode(&unit, far, node));
    EXPECT_EQ(unit.GetDeepestActiveChild(), node);
    CRect place;
    node->GetAbsoluteDisplayRect(place);
    const CRect visible = view->VisibleRect();
    EXPECT_EQ(view->verticalScrollBar()->value(), place.top - CLogicProgView::kScrollMargin);
    EXPECT_GE(place.top, visible.top);
}

TEST_F(LadderViewTest, ScreenshotShowsHandlesLabelsAndSelection) {
    // Six networks with both kinds of title shown, network 1 folded and network 2's control
    // selected put each drawn state into one image.
    Open(QStringLiteral("Pelmira"), 6);
    SetDisplayFlags(CProgEditorOption::ShowProgramTitles | CProgEditorOption::ShowNetworkTitles);
    unit.GetTitle().SetText(QStringLiteral("程序标题"));
    unit.GetNetworkAt(1)->GetControl().SetExpanded(false);
    CNetwork* selected = unit.GetNetworkAt(2);
    unit.SetActiveChild(selected);
    selected->SetActiveChild(&selected->GetControl());
    selected->GetControl().Select();
    Paint();
    QImage image(view->viewport()->size(), QImage::Format_RGB32);
    view->RenderTo(image);
    // The image is saved next to the built program for viewing; the checks below read the image
    // itself.
    const QDir screenshots(TestPaths::BuiltProgram(u"/../screenshots"));
    ASSERT_TRUE(screenshots.mkpath(QStringLiteral(".")));
    EXPECT_TRUE(image.save(screenshots.filePath(QStringLiteral("ladder-view.png"))));

    const CRect first = Rect(*unit.GetNetworkAt(0));
    EXPECT_EQ(image.pixelColor(first.left + 2, first.top + 60), QColor(0xC8, 0xC8, 0xC8));
    bool ink = false;
    // Any pixel with lightness under 80 in the 16x16 top-left square counts as the drawn mark.
    for (int y = first.top; y < first.top + 16; ++y)
        for (int x = first.left; x < first.left + 16; ++x)
            ink = ink || image.pixelColor(x, y).lightness() < 80;
    EXPECT_TRUE(ink) << "the expanded mark";
    // The number label's line fits its box of height 15, so it is drawn.
    const CRect label = Rect(unit.GetNetworkAt(0)->GetNumberLabel());
    bool labelInk = false;
    for (int y = first.top + label.top; y < first.top + label.bottom; ++y)
        for (int x = first.left + label.left; x < first.left + label.right; ++x)
            labelInk = labelInk || image.pixelColor(x, y).lightness() < 80;
    EXPECT_TRUE(labelInk) << "the network number label";
    // A pixel 5 pixels in from the selected network's bottom-right corner must not be white, so
    // the highlight covers the whole network.
    const CRect whole = Rect(*selected);
    const QColor highlighted = image.pixelColor(whole.right - 5, whole.bottom - 5);
    EXPECT_NE(highlighted, QColor(Qt::white));
}

TEST_F(LadderViewTest, TheDiagramEditingsPortSetsTheResourceCursorAndLaysTheUnitOutAtOnce) {
    LadderViewPort* port = LadderViewPort::Installed();
    ASSERT_NE(port, nullptr);
    const std::optional<QCursor> link = resources.Cursor(106);
    ASSERT_TRUE(link.has_value());
    // Cursor 106 from the resources must show as a bitmap cursor with the same image and hot spot.
    port->SetCursor(view.get(), 106);
    const QCursor shown = view->viewport()->cursor();
    EXPECT_EQ(shown.shape(), Qt::BitmapCursor);
    EXPECT_EQ(shown.pixmap().toImage(), link->pixmap().toImage());
    EXPECT_EQ(shown.hotSpot(), link->hotSpot());

    unit.SetNeedsLayout(true);
    // Painting through the port lays the unit out at once, clearing the needs-layout flag without
    // waiting for a paint event.
    port->PaintNow(view.get());
    EXPECT_FALSE(unit.NeedsLayout());
}

} // namespace
