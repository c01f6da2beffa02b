/*
 * Tests undo and redo of program-unit edits made through UnitEdits: each step restores the
 * serialized bytes, positions come from the network list, and the names and counts of both lists
 * follow each step. Pointers to networks taken out are dropped, user-instruction changes empty the
 * lists, and a snapshot that can no longer be read leaves everything as it was.
 */
#include "BranchTreeText.h"
#include "UnitEdits.h"
#include "UnitFixture.h"
#include "ladder/CLogicProgCollection.h"
#include "tests/support/ScriptedPrompts.h"

using namespace Qt::StringLiterals;

namespace {

class UndoRedo : public UnitFixture {
protected:
    static QStringList UndoNames(CLogicProg& unit) {
        QStringList names;
        unit.GetCommandManager().GetUndoNames(names);
        return names;
    }
};

TEST_F(UndoRedo, TwoOperandEditsUndoneAndRedone) {
    auto unit = MakeUnit({"a", "b"});
    const QByteArray original = UnitBytes(*unit);
    UnitEdits::EditOperand(*unit, 1, u"X1"_s);
    const QByteArray first = UnitBytes(*unit);
    UnitEdits::EditOperand(*unit, 1, u"X2"_s);
    const QByteArray second = UnitBytes(*unit);

    EXPECT_TRUE(unit->Undo());
    EXPECT_EQ(UnitEdits::FirstOperand(*unit, 1), u"X1"_s);
    EXPECT_EQ(UnitBytes(*unit), first);
    EXPECT_TRUE(unit->Undo());
    EXPECT_EQ(UnitBytes(*unit), original);
    EXPECT_FALSE(unit->Undo());
    EXPECT_TRUE(unit->Redo());
    EXPECT_TRUE(unit->Redo());
    EXPECT_EQ(UnitEdits::FirstOperand(*unit, 1), u"X2"_s);
    EXPECT_EQ(UnitBytes(*unit), second);
    EXPECT_FALSE(unit->Redo());
}

TEST_F(UndoRedo, PositionsAreTakenFromTheListNotFromTheNumbersOfTheLastLayout) {
    CLogicProg unit;
    // InitNew gives four networks with the default title, and the edits below use list positions
    // while network numbers are unset; undo runs in reverse, the delete first, then the title.
    unit.InitNew(); // networks not numbered yet
    UnitEdits::EditTitle(unit, 2, u"changed"_s);
    ASSERT_TRUE(UnitEdits::DeleteOne(unit, 1));
    EXPECT_TRUE(unit.Undo());
    EXPECT_TRUE(unit.Undo());
    EXPECT_EQ(Titles(unit), QStringList(4, u"网络标题"_s));
    EXPECT_TRUE(unit.Redo());
    EXPECT_EQ(Titles(unit).at(2), u"changed"_s);
}

TEST_F(UndoRedo, DeletedRangeComesBackInPlace) {
    auto unit = MakeUnit({"1", "2", "3", "4", "5"});
    UnitEdits::DeleteRange(*unit, 1, 2);
    EXPECT_EQ(Titles(*unit), QStringList({u"1"_s, u"4"_s, u"5"_s}));
    EXPECT_TRUE(unit->Undo());
    EXPECT_EQ(Titles(*unit), QStringList({u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
    // Numbers are 1-based, so the network back at position 2 is number 3.
    EXPECT_EQ(unit->GetNetworkAt(2)->GetNumber(), 3);
    EXPECT_TRUE(unit->Redo());
    EXPECT_EQ(Titles(*unit), QStringList({u"1"_s, u"4"_s, u"5"_s}));
}

TEST_F(UndoRedo, UndoingTheDeletionOfTheLastNetworkAppendsItAsTheActiveOne) {
    auto unit = MakeUnit({"a", "b", "c"});
    ASSERT_TRUE(UnitEdits::DeleteOne(*unit, 2));
    EXPECT_TRUE(unit->Undo());
    EXPECT_EQ(Titles(*unit), QStringList({u"a"_s, u"b"_s, u"c"_s}));
    // Restoring the last network appends it, then makes it the active child and selects it.
    EXPECT_EQ(unit->GetActiveChild(), unit->GetNetworkAt(2));
    EXPECT_EQ(unit->GetNetworkAt(2)->GetSelectState(), CVisualEntity::Selected);
    EXPECT_TRUE(unit->Redo());
    EXPECT_EQ(Titles(*unit), QStringList({u"a"_s, u"b"_s}));
}

TEST_F(UndoRedo, ANewEditEmptiesTheRedoList) {
    auto unit = MakeUnit({"a", "b"});
    UnitEdits::EditTitle(*unit, 0, u"a1"_s);
    UnitEdits::EditTitle(*unit, 0, u"a2"_s);
    unit->Undo();
    ASSERT_EQ(unit->GetCommandManager().GetRedoCount(), 1);
    // Recording an edit clears the redo list, so the title undone above can no longer be redone.
    UnitEdits::EditTitle(*unit, 1, u"b1"_s);
    EXPECT_EQ(unit->GetCommandManager().GetRedoCount(), 0);
    EXPECT_FALSE(unit->Redo());
}

TEST_F(UndoRedo, NamesListTheMostRecentFirstAndThreeStepsUndoThree) {
    auto unit = MakeUnit({"a", "b", "c"});
    UnitEdits::EditTitle(*unit, 0, u"a1"_s);
    ASSERT_TRUE(unit->InsertNetwork(unit->GetNetworkAt(0)));
    UnitEdits::DeleteRange(*unit, 1, 1);
    UnitEdits::EditOperand(*unit, 1, u"M0"_s);
    // The insert is named by the InsertGridNetwork text of the fixture's string loader.
    EXPECT_EQ(UndoNames(*unit), QStringList({u"修改元件参数"_s, u"删除网络"_s, u"插入网格"_s, u"修改网络标题"_s}));

    for (int step = 0; step < 3; ++step)
        unit->Undo();
    EXPECT_EQ(UndoNames(*unit), QStringList{u"修改网络标题"_s});
    // GetRedoNames appends to the list it is given, next redo first, so "older" stays at the end.
    QStringList redo{u"older"_s};
    unit->GetCommandManager().GetRedoNames(redo);
    EXPECT_EQ(redo, QStringList({u"插入网格"_s, u"删除网络"_s, u"修改元件参数"_s, u"older"_s}));
    EXPECT_EQ(Titles(*unit), QStringList({u"a1"_s, u"b"_s, u"c"_s}));
}

TEST_F(UndoRedo, NetworksTakenOutAreNoLongerActiveSelectedOrFound) {
    auto unit = MakeUnit({"a", "b", "c"});
    UnitEdits::EditTitle(*unit, 1, u"b1"_s);
    CNetwork* shown = unit->GetNetworkAt(1);
    unit->SetActiveChild(shown);
    unit->GetSelectedNetworks() = {unit->GetNetworkAt(0), shown};
    unit->SetFound(shown);

    // Undo puts the snapshot back in place of the edited network, so the pointer held in `shown`
    // is cleared from the active child, the selection and the found network.
    ASSERT_TRUE(unit->Undo());
    EXPECT_EQ(unit->GetActiveChild(), nullptr);
    EXPECT_EQ(unit->GetSelectedNetworks(), QList<CNetwork*>{unit->GetNetworkAt(0)});
    EXPECT_EQ(unit->GetFoundNetwork(), nullptr);
    EXPECT_FALSE(unit->IsFound());
    EXPECT_EQ(unit->GetNetworkAt(1)->GetTitle().GetText(), u"b"_s);
}

TEST_F(UndoRedo, AUserInstructionChangeEmptiesBothLists) {
    CLogicProgCollection units;
    CLogicProg* unit = units.GetUnits().AddTail(MakeUnit({"a", "b"}));
    UnitEdits::EditTitle(*unit, 0, u"a1"_s);
    UnitEdits::EditTitle(*unit, 0, u"a2"_s);
    unit->Undo();
    // RefreshNodesOfType reports true here and clears undo and redo of the unit in the collection.
    EXPECT_TRUE(units.RefreshNodesOfType(2001));
    EXPECT_EQ(unit->GetCommandManager().GetUndoCount(), 0);
    EXPECT_EQ(unit->GetCommandManager().GetRedoCount(), 0);
}

TEST_F(UndoRedo, ADeletedUserInstructionLeavesItsUnitsWithoutItsNodesAndTheirUndo) {
    project.AddUserInst(2001, u"FOO"_s, 1);
    CLogicProgCollection units;
    CLogicProg* user = units.GetUnits().AddTail(MakeUnit({"a"}));
    user->InsertNetworkAt(1, MakeNetwork(u"b"_s, u"LD(X0) #2001(D0) OUT(Y0)"_s));
    UnitEdits::EditTitle(*user, 0, u"a1"_s);
    CLogicProg* other = units.GetUnits().AddTail(MakeUnit({"c"}));
    UnitEdits::EditTitle(*other, 0, u"c1"_s);

    // Node type 2001 goes from every diagram; the unit that had such a node loses its undo steps,
    // while the other keeps its one.
    units.RemoveNodesOfType(2001);
    EXPECT_EQ(BranchTreeText(user->GetNetworkAt(1)->GetDiagram().GetRoot()), u"LD(X0) OUT(Y0)"_s);
    EXPECT_EQ(user->GetCommandManager().GetUndoCount(), 0);
    EXPECT_EQ(other->GetCommandManager().GetUndoCount(), 1);
}

TEST_F(UndoRedo, ASnapshotThatNoLongerReadsLeavesTheUnitAndTheStep) {
    project.AddUserInst(2001, u"FOO"_s, 1);
    auto unit = MakeUnit({"a"});
    unit->InsertNetworkAt(1, MakeNetwork(u"b"_s, u"#2001(D0) OUT(Y0)"_s));
    UnitEdits::EditOperand(*unit, 1, u"D1"_s);
    // Removing the type after the snapshot makes that snapshot unreadable.
    project.RemoveNodeType(2001); // the instruction was deleted since
    const QByteArray before = UnitBytes(*unit);

    ScriptedPrompts prompts;
    // The message box shown when undo fails is answered OK.
    prompts.AnswerMessageBox(IDOK);
    // Cleared so the check below shows the failed undo does not mark the document modified.
    document.SetModified(false);
    // Undo fails and leaves the unit's bytes and both lists as they were.
    EXPECT_FALSE(unit->Undo());
    EXPECT_EQ(UnitBytes(*unit), before);
    EXPECT_EQ(unit->GetCommandManager().GetUndoCount(), 1);
    EXPECT_EQ(unit->GetCommandManager().GetRedoCount(), 0);
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(prompts.Shown().size(), 1);
}

} // namespace
