// The ladder window's answers to the find dialog: the found operand scrolled into sight, going to a network,
// replacing through the view and nothing replaced while a build runs.
#include "LadderViewFixture.h"

#include "ladder/CFindInfo.h"
#include "ladder/CReplaceInfo.h"
#include "tests/ladder/RungBuilder.h"

#include <QScrollBar>

namespace {

using namespace Qt::StringLiterals;

CFindInfo AddressCriteria(const QString& text) {
    CFindInfo criteria;
    criteria.findText = text;
    // The address mode is set to 1 and only the find text is filled in; the lowercase "m50" below
    // still finds M50.
    criteria.addressMode = 1;
    return criteria;
}

CReplaceInfo Replacement(const QString& find, const QString& replace) {
    CReplaceInfo criteria;
    criteria.findText = find;
    criteria.replaceText = replace;
    return criteria;
}

class LadderViewFindTest : public LadderViewFixture {
protected:
    int Scroll() const { return view->verticalScrollBar()->value(); }
    CRect AbsoluteRect(CVisualEntity& entity) const {
        CRect rect;
        entity.GetAbsoluteDisplayRect(rect);
        return rect;
    }
};

TEST_F(LadderViewFindTest, FoundOperandIsSelectedAndScrolledIntoSightWithTheMargin) {
    Open(u"Pelmira"_s, 60);
    view->OnFindNext(AddressCriteria(u"m50"_s));
    CLadderNode* node = RungBuilder::ElementOf(unit.GetNetworkAt(50)->GetDiagram(), u"M50"_s);
    ASSERT_NE(node, nullptr);
    // The found operand is the active child of the element, and it must be the deepest active
    // child of the unit.
    ASSERT_EQ(node->GetActiveChild(), unit.GetDeepestActiveChild());
    // Scrolls so the operand's top sits the scroll margin below the view's top.
    EXPECT_EQ(Scroll(), AbsoluteRect(*unit.GetDeepestActiveChild()).top - CLogicProgView::kScrollMargin);
    // A successful find shows no prompt.
    EXPECT_TRUE(prompts.Shown().isEmpty());

    // Already in sight: the view stays where it is.
    const int scroll = Scroll();
    view->OnFindNext(AddressCriteria(u"Y50"_s));
    CLadderDiagram& diagram = unit.GetNetworkAt(50)->GetDiagram();
    EXPECT_EQ(diagram.GetActiveChild(), RungBuilder::ElementOf(diagram, u"Y50"_s));
    EXPECT_EQ(Scroll(), scroll);
}

TEST_F(LadderViewFindTest, GoToScrollsOnlyToANetworkOutOfSight) {
    Open(u"Pelmira"_s, 60);
    const struct {
        int scrollFirst;
        int number;
        bool moves; // to the network's top less the margin
    } cases[] = {{0, 7, false}, {0, 40, true}, {-1, 3, true}, {0, 61, false}, {0, 0, false}};
    for (const auto& c : cases) {
        view->verticalScrollBar()->setValue(c.scrollFirst < 0 ? view->verticalScrollBar()->maximum() : 0);
        const int before = Scroll();
        const CNetwork* selected = dynamic_cast<CNetwork*>(unit.GetActiveChild());
        view->OnGotoNetwork(c.number);
        if (c.moves)
            EXPECT_EQ(Scroll(), AbsoluteRect(*unit.GetNetworkAt(c.number - 1)).top - CLogicProgView::kScrollMargin)
                << c.number;
        else
            EXPECT_EQ(Scroll(), before) << c.number;
        // Go-to only scrolls: whatever was active before stays active.
        EXPECT_EQ(unit.GetActiveChild(), selected) << c.number;
    }
}

TEST_F(LadderViewFindTest, GoingPastTheLastOfFiveNetworksChangesNothing) {
    // On the fixture's own unit, going to network 7 is past its last network: no scroll and
    // nothing becomes active.
    view->verticalScrollBar()->setValue(0);
    view->OnGotoNetwork(7);
    EXPECT_EQ(Scroll(), 0);
    EXPECT_EQ(unit.GetActiveChild(), nullptr);
}

TEST_F(LadderViewFindTest, ReplaceAllGoesThroughTheView) {
    view->OnReplaceAll(Replacement(u"M2"_s, u"M9"_s));
    // All replacements together make a single undo step.
    EXPECT_EQ(unit.GetCommandManager().GetUndoCount(), 1);
    EXPECT_NE(RungBuilder::ElementOf(unit.GetNetworkAt(2)->GetDiagram(), u"M9"_s), nullptr);
    EXPECT_TRUE(prompts.Shown().isEmpty());
}

} // namespace
