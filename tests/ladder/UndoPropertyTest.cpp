/*
 * Property test of undo and redo: for 25 seeds, 30 random edits of six kinds are made on a
 * four-network unit. The undo list must hold exactly the edits recorded, undoing all must give
 * back the first serialized bytes, and redoing all must give back the bytes after the edits.
 */
#include "UnitEdits.h"
#include "UnitFixture.h"

#include <random>

using namespace Qt::StringLiterals;

namespace {

class UndoProperty : public UnitFixture {};

// Random edits of every recorded kind; returns how many were recorded.
int RandomEdits(CLogicProg& unit, std::mt19937& random, int edits) {
    // Gives 0 to below - 1, so below must be positive; the unit keeps at least one network because
    // single deletes refuse the last one and range deletes stop short of it.
    const auto pick = [&](qsizetype below) { return int(random() % quint32(below)); };
    int recorded = 0;
    for (int edit = 0; edit < edits; ++edit) {
        const int count = int(unit.GetNetworkCount());
        const int network = pick(count);
        switch (pick(6)) {
        case 0:
            // InsertNetwork's result counts as 1 when it inserted and 0 when not.
            recorded += unit.InsertNetwork(unit.GetNetworkAt(network));
            break;
        case 1:
            recorded += UnitEdits::DeleteOne(unit, network);
            break;
        case 2:
            UnitEdits::EditTitle(unit, network, u"t%1"_s.arg(edit));
            ++recorded;
            break;
        case 3:
            if (count > 1) {
                const int first = pick(count - 1);
                // Up to three networks from `first` on, never reaching the last one: with count 2,
                // first is 0 and exactly one is deleted.
                UnitEdits::DeleteRange(unit, first, 1 + pick(std::min(3, count - 1 - first)));
                ++recorded;
            }
            break;
        case 4: {
            const int first = pick(count);
            // The range from `first` never runs past the end: its length is at most count - first.
            recorded += UnitEdits::CopyAndPaste(unit, first, 1 + pick(count - first), pick(count));
            break;
        }
        default:
            if (unit.GetNetworkAt(network)->GetDiagram().GetNodes().GetCount() > 1) {
                UnitEdits::EditOperand(unit, network, u"M%1"_s.arg(edit));
                ++recorded;
            }
            break;
        }
    }
    return recorded;
}

TEST_F(UndoProperty, UndoingAllGivesTheFirstStreamAndRedoingAllTheLast) {
    for (quint32 seed = 1; seed <= 25; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        auto unit = MakeUnit({"a", "b", "c", "d"});
        const QByteArray first = UnitBytes(*unit);
        const int recorded = RandomEdits(*unit, random, 30);
        const QByteArray last = UnitBytes(*unit);
        ASSERT_EQ(unit->GetCommandManager().GetUndoCount(), recorded);

        int undone = 0;
        // Undo returns false once the list is empty, which ends the loop.
        while (unit->Undo())
            ++undone;
        EXPECT_EQ(undone, recorded);
        EXPECT_EQ(UnitBytes(*unit), first);

        while (unit->Redo())
            ;
        EXPECT_EQ(UnitBytes(*unit), last);
    }
}

} // namespace
