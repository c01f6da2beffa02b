// Undo and redo of the network-list edits far down a unit of more networks than 16 bits count: a paste, a
// rubber-band deletion and a cut each give the unit's networks back in their order.
#include "LadderViewFixture.h"

#include <QTest>
#include <algorithm>
#include <functional>
#include <string>

namespace {

using namespace Qt::StringLiterals;

class LadderBigUnitUndoTest : public LadderViewFixture {
protected:
    static constexpr int kNetworks = 65540;

    // A window on a unit of empty rungs titled "N1" to "N65540".
    void OpenBigUnit() {
        Open(u"Pelmira"_s, kNetworks, [](int) { return QString(); });
        for (int i = 1; i <= kNetworks; ++i)
            original << u"N%1"_s.arg(i);
    }
    CNetwork& Network(int number) const { return *unit.GetNetworkAt(number - 1); }
    // Scrolls the view to the networks and drags the rubber band over them (1-based numbers).
    void BandOver(int first, int last) {
        view->OnGotoNetwork(first);
        Paint();
        DragMouse(CPoint(600, Network(first).GetDisplayRect().top + 5),
                  CPoint(300, Network(last).GetDisplayRect().top + 5));
        ASSERT_EQ(unit.GetSelectedNetworks().size(), last - first + 1);
    }
    // Empty when the unit's titles are the expected ones, else where they first differ.
    std::string Mismatch(const QStringList& expected) const {
        const QStringList titles = Titles();
        qsizetype at = 0;
        while (at < titles.size() && at < expected.size() && titles[at] == expected[at])
            ++at;
        if (at == titles.size() && at == expected.size())
            return {};
        const auto shown = [at](const QStringList& list) {
            return list.mid(std::max<qsizetype>(at - 2, 0), 5).join(u' ').toStdString();
        };
        return "network " + std::to_string(at + 1) + " of " + std::to_string(titles.size()) + ": " + shown(titles) +
               " where " + std::to_string(expected.size()) + " networks have " + shown(expected);
    }
    // Undo, redo and undo again, each through the view's command, alternate between the two orders.
    void ExpectUndoAndRedoToAlternate(const QStringList& before, const QStringList& edited) {
        ASSERT_EQ(Mismatch(edited), "") << "edited";
        ASSERT_TRUE(Execute(CLogicProgView::kUndo));
        Paint();
        EXPECT_EQ(Mismatch(before), "") << "undone";
        ASSERT_TRUE(Execute(CLogicProgView::kRedo));
        Paint();
        EXPECT_EQ(Mismatch(edited), "") << "redone";
        ASSERT_TRUE(Execute(CLogicProgView::kUndo));
        Paint();
        EXPECT_EQ(Mismatch(before), "") << "undone again";
    }

    QStringList original;
};

TEST_F(LadderBigUnitUndoTest, PasteDeleteAndCutPastNetwork65535AreUndoneAndRedoneInOrder) {
    OpenBigUnit();
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        const char* what;
        std::function<void()> edit;
        std::function<void(QStringList&)> expected;
    };
    const Case cases[] = {
        {"networks 10 and 11 copied and pasted in front of network 65538",
         [this] {
             BandOver(10, 11);
             ASSERT_TRUE(Execute(CLogicProgView::kCopy));
             view->OnGotoNetwork(65538);
             Paint();
             const CRect target = Network(65538).GetDisplayRect();
             Click(CPoint(target.left + 10, target.top + 40));
             ASSERT_EQ(unit.GetActiveChild(), &Network(65538));
             ASSERT_TRUE(Execute(CLogicProgView::kPaste));
         },
         [](QStringList& titles) {
             titles.insert(65537, u"N10"_s);
             titles.insert(65538, u"N11"_s);
         }},
        {"networks 65536 and 65537 deleted with the rubber band and the Delete key",
         [this] {
             BandOver(65536, 65537);
             QTest::keyClick(view.get(), Qt::Key_Delete);
         },
         [](QStringList& titles) { titles.remove(65535, 2); }},
        {"the last two networks cut",
         [this] {
             BandOver(65539, 65540);
             ASSERT_TRUE(Execute(CLogicProgView::kCut));
         },
         [](QStringList& titles) { titles.remove(65538, 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList before = Titles();
        c.edit();
        ASSERT_FALSE(HasFatalFailure());
        Paint();
        QStringList edited = before;
        c.expected(edited);
        ExpectUndoAndRedoToAlternate(before, edited);
    }
    EXPECT_EQ(Mismatch(original), "");
}

} // namespace
