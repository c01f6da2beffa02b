// The ladder window lays out again only what changed: after an edit, an insertion, a deletion, an undo or a
// display flag, what it places and draws equals a layout of the whole unit from scratch.
#include "LadderViewFixture.h"

#include "config/model/CProgEditorOption.h"
#include "tests/ladder/RungBuilder.h"
#include "tests/support/EventLoop.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

namespace {

// Where a network was placed and what its label reads.
struct Placement {
    int number = 0;
    QString label;
    CRect layout;
    CRect display;
    // The defaulted comparison checks number, label and both rectangles, so a stale label or a
    // shifted display rect both fail.
    bool operator==(const Placement&) const = default;
};

// The hook googletest uses to print a Placement when an expectation fails, writing each rectangle
// as (left,top,right,bottom).
void PrintTo(const Placement& placement, std::ostream* out) {
    const auto rect = [out](const CRect& r) {
        *out << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
    };
    *out << placement.number << " " << placement.label.toStdString() << " layout ";
    rect(placement.layout);
    *out << " display ";
    rect(placement.display);
}

// Everything one capture records: per-network placements indexed like the unit's networks, the
// unit's rect, both scroll ranges and the viewport as rendered.
struct Drawn {
    std::vector<Placement> networks;
    CRect unit;
    int verticalRange = 0;
    int horizontalRange = 0;
    QImage image;
};

class LadderRelayoutTest : public LadderViewFixture {
protected:
    static constexpr int kNetworks = 14;
    // Index 6 is the seventh network; failure messages print index plus one.
    static constexpr int kChanged = 6; // 0-based: a network in the middle

    void OpenScrolledToTheMiddle() {
        Open(QStringLiteral("Pelmira"), kNetworks);
        QScrollBar* bar = view->verticalScrollBar();
        // Half the maximum places the view around the middle networks, so edits to kChanged happen
        // near what is on screen while other networks still lie off screen.
        bar->setValue(bar->maximum() / 2);
        Paint();
    }

    // What the window shows: every network where it is drawn as the window is scrolled down a view at a time
    // once it has laid out the rest while idle, the unit's size and scroll ranges, and the view where it was.
    Drawn Capture() {
        QScrollBar* bar = view->verticalScrollBar();
        const int at = bar->value();
        Paint();
        QApplication::processEvents(); // the scroll bars come up for their ranges
        // Waits until the idle layout has covered every network, so the sweep below reads finished
        // placements.
        EXPECT_TRUE(ProcessEventsUntil([this] { return unit.GetLaidOutNetworks().IsWhole(); }));
        Drawn drawn;
        drawn.networks.resize(std::size_t(unit.GetNetworkCount()));
        // Steps down by one viewport height from the top; with height 500 and maximum 1200 it
        // visits 0, 500, 1000 and then 1500, which the scroll bar clamps to 1200 before the loop
        // stops.
        for (int value = 0;; value += view->viewport()->height()) {
            bar->setValue(value);
            Paint();
            const CRect visible = view->VisibleRect();
            // Starts at the network under the visible top, clamped to 0 because the lookup can
            // return a negative index; a network seen on two pages is overwritten with its later
            // reading.
            for (qsizetype i = std::max<qsizetype>(unit.LaidOutNetworkAt(visible.top), 0); i < unit.GetNetworkCount();
                 ++i) {
                CNetwork* network = unit.GetNetworkAt(i);
                // Networks are stacked in order, so the first one starting at or below the visible
                // bottom ends this page.
                if (network->GetDisplayRect().top >= visible.bottom)
                    break;
                drawn.networks[std::size_t(i)] = {network->GetNumber(), network->GetNumberLabel().GetText(),
                                                  network->GetLayoutRect(), network->GetDisplayRect()};
            }
            if (value >= bar->maximum())
                break;
        }
        // The scroll position is restored before the unit rect, ranges and image are taken, so
        // both captures render the same view.
        bar->setValue(at);
        Paint();
        drawn.unit = unit.GetDisplayRect();
        drawn.verticalRange = bar->maximum();
        drawn.horizontalRange = view->horizontalScrollBar()->maximum();
        drawn.image = QImage(view->viewport()->size(), QImage::Format_RGB32);
        view->RenderTo(drawn.image);
        return drawn;
    }

    // Paints as the window does after a change, then lays the whole unit out again and compares.
    void ExpectDrawnAsAFreshLayout(const std::string& what) {
        const Drawn kept = Capture();
        // Forcing a layout of the whole unit gives the reference that the incremental layout must
        // match exactly.
        unit.SetNeedsLayout(true);
        const Drawn fresh = Capture();
        ASSERT_EQ(kept.networks.size(), fresh.networks.size()) << what;
        for (std::size_t i = 0; i < kept.networks.size(); ++i)
            EXPECT_EQ(kept.networks[i], fresh.networks[i]) << what << ": network " << i + 1;
        EXPECT_EQ(kept.unit, fresh.unit) << what;
        EXPECT_EQ(kept.verticalRange, fresh.verticalRange) << what;
        EXPECT_EQ(kept.horizontalRange, fresh.horizontalRange) << what;
        // EXPECT_TRUE is used so that a mismatch does not try to print two images.
        EXPECT_TRUE(kept.image == fresh.image) << what << ": the drawn viewport differs";
    }

    CNetwork& Changed() { return *unit.GetNetworkAt(kChanged); }

    void SelectFirstElement(CNetwork& network) {
        // Each network's first element carries the operand M followed by its index, here M6.
        CLadderNode* node = RungBuilder::ElementOf(network.GetDiagram(), QStringLiteral("M%1").arg(kChanged));
        ASSERT_NE(node, nullptr);
        // The active chain is set from the unit down to the element before selecting it, which the
        // parallel-contact command acts on.
        unit.SetActiveChild(&network);
        network.SetActiveChild(&network.GetDiagram());
        network.GetDiagram().SetActiveChild(node);
        node->Select();
    }

    // Gone to with the find dialog's go-to, then its handle clicked.
    void SelectWhole(CNetwork& network) {
        view->OnGotoNetwork(network.GetNumber());
        Paint();
        const CRect rect = network.GetDisplayRect();
        // The point 10 right and 40 down from the network's corner lands on its handle; the
        // assertion confirms the handle became active.
        Click(CPoint(rect.left + 10, rect.top + 40));
        ASSERT_EQ(network.GetActiveChild(), &network.GetControl());
    }

    void AddParallelContact() {
        const int height = Changed().GetLayoutRect().Height();
        SelectFirstElement(Changed());
        ASSERT_TRUE(Execute(CLogicProgView::kParallelContact));
        Paint();
        // The height check guards that the edit actually changed the layout, otherwise the
        // comparison would prove nothing.
        ASSERT_GT(Changed().GetLayoutRect().Height(), height) << "the edit makes the network taller";
    }

    void DeleteTwoWithTheRubberBand() {
        CNetwork& first = Changed();
        CNetwork& second = *unit.GetNetworkAt(kChanged + 1);
        // Scrolls so the first network sits 100 pixels below the view's top, so the drag points
        // fall inside the viewport.
        view->verticalScrollBar()->setValue(first.GetDisplayRect().top - 100);
        // The drag runs from right to left and from the first network's top into the second's,
        // which must select both networks.
        DragMouse(CPoint(600, first.GetDisplayRect().top + 5), CPoint(300, second.GetDisplayRect().top + 5));
        ASSERT_EQ(unit.GetSelectedNetworks().size(), 2);
        ASSERT_TRUE(Execute(CLogicProgView::kDelete));
        ASSERT_EQ(unit.GetNetworkCount(), kNetworks - 2);
    }
};

TEST_F(LadderRelayoutTest, EveryChangeDrawsWhatAFreshLayoutDraws) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // Each case changes the unit and is then checked against a fresh layout of the whole unit.
    const Case cases[] = {
        {"an element added in the middle", [this] { AddParallelContact(); }},
        {"that edit undone",
         [this] {
             AddParallelContact();
             ASSERT_TRUE(Execute(CLogicProgView::kUndo));
         }},
        {"that edit undone and redone",
         [this] {
             AddParallelContact();
             ASSERT_TRUE(Execute(CLogicProgView::kUndo));
             Paint();
             ASSERT_TRUE(Execute(CLogicProgView::kRedo));
         }},
        {"two networks deleted", [this] { DeleteTwoWithTheRubberBand(); }},
        {"the deletion undone",
         [this] {
             DeleteTwoWithTheRubberBand();
             Paint();
             ASSERT_TRUE(Execute(CLogicProgView::kUndo));
         }},
        {"a network pasted in front of the selected one",
         [this] {
             unit.GetNetworkAt(0)->CopyToClipboard();
             SelectWhole(Changed());
             ASSERT_TRUE(Execute(CLogicProgView::kPaste));
             ASSERT_EQ(unit.GetNetworkCount(), kNetworks + 1);
         }},
        {"a network inserted",
         [this] {
             SelectWhole(Changed());
             ASSERT_TRUE(Execute(CLogicProgView::kInsertNetwork));
         }},
        {"an insertion undone and redone",
         [this] {
             SelectWhole(Changed());
             ASSERT_TRUE(Execute(CLogicProgView::kInsertNetwork));
             Paint();
             ASSERT_TRUE(Execute(CLogicProgView::kUndo));
             Paint();
             ASSERT_TRUE(Execute(CLogicProgView::kRedo));
             ASSERT_EQ(unit.GetNetworkCount(), kNetworks + 1);
         }},
        {"the last network deleted on its own",
         [this] {
             SelectWhole(*unit.GetNetworkAt(kNetworks - 1));
             QTest::keyClick(view.get(), Qt::Key_Delete);
             ASSERT_EQ(unit.GetNetworkCount(), kNetworks - 1);
         }},
        {"a network collapsed",
         [this] {
             const CRect& rect = Changed().GetDisplayRect();
             view->verticalScrollBar()->setValue(rect.top - 100);
             Click(CPoint(rect.left + 10, rect.top + 10));
             // The click near the handle's top corner toggles the network closed; the assertion
             // checks it collapsed.
             ASSERT_FALSE(Changed().GetControl().IsExpanded());
         }},
        {"the program title shown", [this] { ASSERT_TRUE(Execute(CLogicProgView::kShowProgramTitle)); }},
        {"the program title shown and hidden again",
         [this] {
             ASSERT_TRUE(Execute(CLogicProgView::kShowProgramTitle));
             Paint();
             // Running the command twice toggles the title back off, so the layout must return to
             // its first shape.
             ASSERT_TRUE(Execute(CLogicProgView::kShowProgramTitle));
         }},
        {"network titles shown", [this] { ASSERT_TRUE(Execute(CLogicProgView::kShowNetworkTitles)); }},
        {"a comment given more lines, its network marked as the in-place editor marks it",
         [this] {
             SetDisplayFlags(CProgEditorOption::ShowNetworkComments);
             Paint();
             const int height = Changed().GetLayoutRect().Height();
             CTextBox& comment = Changed().GetComment();
             comment.SetText(QStringLiteral("第一行\r\n第二行\r\n第三行"));
             // Only the comment's parent is marked for layout, which is all the in-place editor
             // marks, so the incremental path must still find the height change.
             comment.GetParent()->SetNeedsLayout(true);
             Paint();
             ASSERT_GT(Changed().GetLayoutRect().Height(), height);
         }},
    };
    for (const Case& c : cases) {
        // Every case reopens the unit, so one case's change never carries into the next.
        OpenScrolledToTheMiddle();
        c.change();
        ExpectDrawnAsAFreshLayout(c.what);
    }
}

TEST_F(LadderRelayoutTest, AnEditInTheMiddleMovesOnlyTheNetworksBelowIt) {
    OpenScrolledToTheMiddle();
    const Drawn before = Capture();
    AddParallelContact();
    const Drawn after = Capture();
    // The growth of the edited network, e.g. 40 if it goes from 120 to 160 pixels tall; every
    // later network must shift down by exactly that.
    const int grown = after.networks[kChanged].layout.Height() - before.networks[kChanged].layout.Height();
    for (int i = 0; i < kNetworks; ++i) {
        CRect expected = before.networks[std::size_t(i)].layout;
        if (i > kChanged)
            expected.OffsetRect(0, grown);
        // The edited network is skipped because its own height changed by definition; networks
        // above it must not move at all.
        if (i != kChanged) {
            EXPECT_EQ(after.networks[std::size_t(i)].layout, expected) << "network " << i + 1;
        }
    }
    // The unit grows by the same amount, since only one network changed height.
    EXPECT_EQ(after.unit.Height(), before.unit.Height() + grown);
}

} // namespace
