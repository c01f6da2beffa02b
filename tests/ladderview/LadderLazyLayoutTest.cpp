// A newly opened window knows the height of every network from its first paint on, lays out the networks in sight
// and the others while it is idle. Where a user's scrolls take it (Page Down, find next, go to, a jump from an
// output line) and the scroll ranges equal those of a window whose unit was laid out whole.
#include "LadderViewFixture.h"

#include "ladder/CFindInfo.h"
#include "ladder/CLocateInfoNode.h"
#include "tests/ladder/RungBuilder.h"
#include "tests/support/EventLoop.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

// Networks of one, two and three paths in turn, so that no mean height stands for them.
QString Varied(int i) {
    switch (i % 3) {
    case 0:
        return u"LD(M%1) OUT(Y%1)"_s.arg(i);
    case 1:
        return u"[LD(M%1) | LD(X1)] OUT(Y%1)"_s.arg(i);
    default:
        return u"[LD(M%1) | LD(X1) | LDI(X2)] OUT(Y%1)"_s.arg(i);
    }
}

// Where the window ends up: its scroll position and the place of the selected element, if any.
struct Stop {
    int scroll = 0;
    CRect selected;
    bool operator==(const Stop&) const = default;
};

class LadderLazyLayoutTest : public LadderViewFixture {
protected:
    static constexpr int kNetworks = 150;

    // A new window on the varied unit; `whole`: its unit laid out whole before anything else.
    void OpenVaried(bool whole) {
        Open(u"Pelmira"_s, kNetworks, Varied);
        if (whole) {
            ASSERT_TRUE(ProcessEventsUntil([this] { return LaidOutWhole(); }));
        }
    }
    bool LaidOutWhole() const { return unit.GetLaidOutNetworks().IsWhole(); }
    // The last network's place once the slider is dragged to the end of the scroll bar.
    CRect LastAtTheBarsEnd() {
        DragSliderToTheEnd();
        Paint();
        return unit.GetNetworks().GetTail()->GetDisplayRect();
    }
    Stop Here() {
        Paint();
        Stop stop{view->verticalScrollBar()->value(), {}};
        if (CVisualEntity* selected = unit.GetDeepestActiveChild(); selected != &unit)
            selected->GetAbsoluteDisplayRect(stop.selected);
        return stop;
    }
    // The stops of the steps, on a window laid out as it goes and on one laid out whole first.
    void ExpectStopsOfAWholeLayout(const char* what, const std::function<std::vector<Stop>()>& steps) {
        OpenVaried(true);
        const std::vector<Stop> whole = steps();
        OpenVaried(false);
        ASSERT_FALSE(LaidOutWhole());
        const std::vector<Stop> lazy = steps();
        ASSERT_EQ(lazy.size(), whole.size()) << what;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            EXPECT_EQ(lazy[i].scroll, whole[i].scroll) << what << ", step " << i;
            EXPECT_EQ(lazy[i].selected, whole[i].selected) << what << ", step " << i;
        }
    }
};

TEST_F(LadderLazyLayoutTest, TheFirstPaintHasTheWholeLayoutsHeightAndIdleTimeLaysOutTheRest) {
    OpenVaried(true);
    QApplication::processEvents(); // the scroll bars come up
    const int wholeHeight = unit.GetDisplayRect().Height();
    const int wholeRange = view->verticalScrollBar()->maximum();
    const int wholeWidthRange = view->horizontalScrollBar()->maximum();
    const CRect wholeLast = LastAtTheBarsEnd();

    OpenVaried(false);
    QCoreApplication::sendPostedEvents(); // the scroll bars come up; nothing is laid out while idle yet
    const qsizetype notAtFirstPaint = unit.GetLaidOutNetworks().OlderCount();
    EXPECT_LT(notAtFirstPaint, kNetworks);
    EXPECT_GT(notAtFirstPaint, kNetworks * 3 / 4);
    EXPECT_EQ(unit.GetDisplayRect().Height(), wholeHeight);
    EXPECT_EQ(view->verticalScrollBar()->maximum(), wholeRange);
    EXPECT_EQ(LastAtTheBarsEnd(), wholeLast);
    ASSERT_TRUE(ProcessEventsUntil([this] { return LaidOutWhole(); }));
    QApplication::processEvents();
    EXPECT_EQ(unit.GetDisplayRect().Height(), wholeHeight);
    EXPECT_EQ(view->verticalScrollBar()->maximum(), wholeRange);
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), wholeWidthRange);
}

TEST_F(LadderLazyLayoutTest, ScrollsRightAfterOpeningStopWhereAWholeLayoutStops) {
    ExpectStopsOfAWholeLayout("Page Down to the end", [this] {
        std::vector<Stop> stops;
        for (int key = 0; key < 200 && (stops.empty() || stops.back().scroll < view->verticalScrollBar()->maximum());
             ++key) {
            QTest::keyClick(view.get(), Qt::Key_PageDown);
            stops.push_back(Here());
        }
        return stops;
    });
    ExpectStopsOfAWholeLayout("go to", [this] {
        view->OnGotoNetwork(120);
        return std::vector<Stop>{Here()};
    });
    ExpectStopsOfAWholeLayout("go to after a network inserted above", [this] {
        const CRect first = unit.GetNetworkAt(0)->GetDisplayRect();
        Click(CPoint(first.left + 10, first.top + 40));
        EXPECT_TRUE(Execute(CLogicProgView::kInsertNetwork));
        view->OnGotoNetwork(120);
        return std::vector<Stop>{Here()};
    });
    ExpectStopsOfAWholeLayout("find next", [this] {
        CFindInfo criteria;
        criteria.findText = u"M100"_s;
        criteria.addressMode = 1;
        view->OnFindNext(criteria);
        return std::vector<Stop>{Here()};
    });
    ExpectStopsOfAWholeLayout("a jump from an output line", [this] {
        CNetwork* network = unit.GetNetworkAt(140);
        view->LocateInLadder(CLocateInfoNode(&unit, network, RungBuilder::ElementOf(network->GetDiagram(), u"Y140"_s)));
        return std::vector<Stop>{Here()};
    });
}

// A closed window lingers until the event loop deletes it, and the project may free its unit before.
TEST_F(LadderLazyLayoutTest, AWindowOutOfSightLaysOutNothingWhileIdleAndGoesOnOnceShown) {
    OpenVaried(false);
    const qsizetype atFirstPaint = unit.GetLaidOutNetworks().OlderCount();
    view->hide();
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    EXPECT_EQ(unit.GetLaidOutNetworks().OlderCount(), atFirstPaint);

    view->show();
    Paint();
    EXPECT_TRUE(ProcessEventsUntil([this] { return LaidOutWhole(); }));
}

TEST_F(LadderLazyLayoutTest, ARubberBandSelectionIsClearedWholeByTheNextClick) {
    Open(u"Pelmira"_s, 4, [](int i) { return u"LD(M%1) LD(M%2) OUT(Y%1)"_s.arg(i).arg(i + 10); });
    CNetwork* first = unit.GetNetworkAt(0);
    CNetwork* second = unit.GetNetworkAt(1);
    const CRect firstRect = first->GetDisplayRect();
    const CRect secondRect = second->GetDisplayRect();
    DragMouse(CPoint(600, firstRect.top + 5), CPoint(300, secondRect.top + 5));
    ASSERT_EQ(unit.GetSelectedNetworks().size(), 2);

    // A band within the second network's rung, from right of its diagram, takes its elements.
    CLadderDiagram& diagram = second->GetDiagram();
    CLadderNode* one = RungBuilder::ElementOf(diagram, u"M1"_s);
    CLadderNode* other = RungBuilder::ElementOf(diagram, u"M11"_s);
    CRect element;
    one->GetAbsoluteDisplayRect(element);
    const int row = (element.top + element.bottom) / 2;
    DragMouse(CPoint(secondRect.right - 5, row + 2), CPoint(element.left + 2, row - 2));
    EXPECT_TRUE(unit.GetSelectedNetworks().isEmpty());
    EXPECT_EQ(first->GetSelectState(), CVisualEntity::NotSelected);
    EXPECT_EQ(one->GetSelectState(), CVisualEntity::MultiSelected);
    EXPECT_EQ(other->GetSelectState(), CVisualEntity::MultiSelected);

    Click(CPoint(firstRect.left + 10, firstRect.top + 40));
    EXPECT_EQ(one->GetSelectState(), CVisualEntity::NotSelected);
    EXPECT_EQ(other->GetSelectState(), CVisualEntity::NotSelected);
    EXPECT_FALSE(diagram.HasMultiSelection());
    EXPECT_EQ(second->GetSelectState(), CVisualEntity::NotSelected);
    EXPECT_EQ(unit.GetActiveChild(), first);
}

} // namespace
