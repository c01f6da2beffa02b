// Finding operands and instructions in a program unit, replacing operands with undo, going to a network, and
// the find history's stream.
#include "FindReplaceFixture.h"
#include "RungBuilder.h"
#include "ladder/CFindReplaceInfo.h"
#include "ladder/FindStringIds.h"
#include "platform/ArchiveException.h"
#include "platform/MemFile.h"
#include "tests/support/ScriptedPrompts.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// Address mode and instruction mode are set as a pair: instruction criteria search by instruction
// name, the others by operand text.
CFindInfo Criteria(const char* text, bool instruction = false) {
    CFindInfo criteria;
    criteria.findText = QString::fromUtf8(text);
    criteria.addressMode = instruction ? 0 : 1;
    criteria.instructionMode = instruction ? 1 : 0;
    return criteria;
}

CReplaceInfo Replacement(const char* find, const char* replace) {
    CReplaceInfo criteria;
    criteria.findText = QString::fromUtf8(find);
    criteria.replaceText = QString::fromUtf8(replace);
    return criteria;
}

QStringList UndoNames(CLogicProg& unit) {
    QStringList names;
    unit.GetCommandManager().GetUndoNames(names);
    return names;
}

// Every operand text, network by network and node by node in list order, so index [1] is network
// 1's second operand.
QStringList Operands(CLogicProg& unit) {
    QStringList texts;
    for (CNetwork* network : unit.GetNetworks())
        for (CLadderNode* node : network->GetDiagram().GetNodes())
            for (CTextBox* operand : node->GetOperands())
                texts << operand->GetText();
    return texts;
}

// Four networks: M0 appears directly in networks 2 and 3, and through its symbol Start in networks
// 3 and 4.
class FindReplaceTest : public testing::Test, public FindReplaceFixture {
protected:
    // M100 must not match M0; Start is the symbol of M0.
    std::unique_ptr<CLogicProg> unit =
        MakeUnit({"LD(X0) OUT(M100)", "LD(M0) MOV(D0,D1)", "LD(X1) MOV(M0,Start)", "LDI(Start) OUT(Y1)"});
};

TEST_F(FindReplaceTest, FindNextWalksOperandsNodesAndNetworksToTheEnd) {
    const struct {
        const char* name;
        CFindInfo criteria;
        QStringList found; // one entry per search; "" for no match
    } cases[] = {
        {"address in lower case, then its symbol", Criteria("m0"),
         {"2/M0/0", "3/M0/0", "3/M0/1", "4/Start/0", ""}},
        {"the symbol finds the address", Criteria("Start"), {"2/M0/0", "3/M0/0"}},
        {"M100 alone", Criteria("M100"), {"1/M100/0", ""}},
        {"instruction by lower-case name", Criteria("out", true), {"1/M100/-", "4/Y1/-", ""}},
        {"text that does not classify", Criteria("?#"), {""}},
        {"no mode", CFindInfo(), {""}},
    };
    // Each case runs one search per listed result, each continuing after the previous match; for
    // "m0" the trace is network 2's M0, network 3's M0 then Start, network 4's Start, then no
    // match.
    for (const auto& c : cases) {
        // Each case begins with nothing selected, so its first search starts from network 1.
        unit->Deselect();
        QStringList found;
        for (qsizetype i = 0; i < c.found.size(); ++i) {
            const bool matched = unit->FindNext(c.criteria);
            // A failed search is recorded as an empty string, to line up with the "" entries.
            found << (matched ? Selection(*unit) : QString());
            EXPECT_EQ(unit->IsFound(), matched) << c.name;
        }
        EXPECT_EQ(found, c.found) << c.name;
    }
}

TEST_F(FindReplaceTest, RecordedOptionsChangeNothing) {
    CFindInfo options = Criteria("M0");
    // The options and the 3..3 network range are stored but do not steer the search, which still
    // stops first in network 2.
    options.matchCase = options.wholeWord = options.unitComments = options.acrossNetworks = 1;
    options.firstNetwork = 3;
    options.lastNetwork = 3;
    options.direction = CFindInfo::Down;
    ASSERT_TRUE(unit->FindNext(options));
    EXPECT_EQ(Selection(*unit), u"2/M0/0"_s);
}

// At the end of the unit the view asks whether to restart; Yes searches again from the top, and No
// leaves the last selection.
TEST_F(FindReplaceTest, EndOfUnitAsksAgainUntilNo) {
    FakeFindView view;
    view.unit = unit.get();
    ScriptedPrompts prompts;
    // The first call finds network 1's M100 without asking and scrolls to the deepest active
    // child.
    view.OnFindNext(Criteria("M100"));
    EXPECT_EQ(Selection(*unit), u"1/M100/0"_s);
    ASSERT_EQ(view.scrolledTo.size(), 1u);
    EXPECT_EQ(view.scrolledTo[0], unit->GetDeepestActiveChild());

    // With M100 already found, the next search runs off the end, so the question shows; Yes
    // restarts and finds the same M100.
    prompts.AnswerMessageBox(IDYES);
    view.OnFindNext(Criteria("M100"));
    EXPECT_EQ(Selection(*unit), u"1/M100/0"_s);

    prompts.AnswerMessageBox(IDNO);
    view.OnFindNext(Criteria("M100"));
    EXPECT_EQ(Selection(*unit), u"1/M100/0"_s);
    // Two questions in all, because the first call asked nothing.
    ASSERT_EQ(prompts.Shown().size(), 2);
    for (const ShownPrompt& shown : prompts.Shown()) {
        EXPECT_EQ(shown.text, u"已到程序末尾，是否从程序开始处重新查找？"_s);
        EXPECT_EQ(shown.Buttons(), unsigned(MB_YESNO));
        EXPECT_EQ(shown.Icon(), unsigned(MB_ICONQUESTION));
    }

    // Nothing to find: the question comes back after every Yes.
    prompts.AnswerMessageBox(IDYES);
    prompts.AnswerMessageBox(IDYES);
    prompts.AnswerMessageBox(IDNO);
    // Y7 never matches, so each Yes restarts and reaches the end again: three more questions, five
    // in all.
    view.OnFindNext(Criteria("Y7"));
    EXPECT_EQ(prompts.Shown().size(), 5);
}

TEST_F(FindReplaceTest, ReplaceAllRecordsOneStepPerOperand) {
    // M0 matches three operands here: network 1's LD and both MOV operands of network 2, Start
    // matching through its symbol.
    auto three = MakeUnit({"LD(M0) OUT(Y0)", "LD(X1) MOV(M0,Start)"});
    const QStringList before = Operands(*three);
    ASSERT_TRUE(three->ReplaceAll(Replacement("M0", "M1")));
    // One undo step per replaced operand, named by the text the fixture's loader gives for the
    // change-element id.
    EXPECT_EQ(UndoNames(*three), QStringList(3, u"修改元件参数"_s));
    EXPECT_FALSE(three->IsFound());
    EXPECT_EQ(Operands(*three).count(u"M1"_s), 3);
    EXPECT_EQ(Operands(*three).count(u"Y0"_s), 1);
    // Undo repeats until it reports nothing left, and that must restore every operand text.
    while (three->Undo()) {
    }
    EXPECT_EQ(Operands(*three), before);
}

TEST_F(FindReplaceTest, ReplaceAllEndsWhenTheReplacementMatchesItself) {
    // m0 still matches M0 in lower case, yet ReplaceAll stops after the four matching operands
    // (network 2's M0, network 3's M0 and Start, network 4's Start), one step each.
    ASSERT_TRUE(unit->ReplaceAll(Replacement("M0", "m0")));
    EXPECT_EQ(unit->GetCommandManager().GetUndoCount(), 4);
    EXPECT_FALSE(unit->IsFound());
}

TEST_F(FindReplaceTest, ReplaceTakesTheFoundOperandOrFindsOne) {
    ASSERT_TRUE(unit->FindNext(Criteria("M0")));
    ASSERT_TRUE(unit->FindNext(Criteria("M0")));
    // The two finds reached network 3's first operand, so this replaces that operand and clears
    // the found state.
    ASSERT_TRUE(unit->ReplaceOne(Replacement("M0", "M2"))); // the operand found: network 3's first
    EXPECT_FALSE(unit->IsFound());
    // The next match is network 3's second operand, Start, which becomes M3.
    ASSERT_TRUE(unit->ReplaceOne(Replacement("M0", "M3"))); // finds the next one and replaces it at once
    // GetNetworkAt is zero-based, so index 2 is network 3, whose MOV now reads M2, M3.
    CLadderNode* move = RungBuilder::ElementOf(unit->GetNetworkAt(2)->GetDiagram(), u"M2"_s);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->GetOperands().GetTail()->GetText(), u"M3"_s);
    EXPECT_EQ(UndoNames(*unit), QStringList(2, u"修改元件参数"_s));
}

TEST_F(FindReplaceTest, ReplaceAfterAnInstructionFindRecordsNothing) {
    ASSERT_TRUE(unit->FindNext(Criteria("OUT", true)));
    // The found node has no selected operand, so the replace reports success yet records no step
    // and leaves M100 in place.
    EXPECT_TRUE(unit->ReplaceOne(Replacement("M100", "M1")));
    EXPECT_EQ(unit->GetCommandManager().GetUndoCount(), 0);
    EXPECT_FALSE(unit->IsFound());
    EXPECT_EQ(Operands(*unit)[1], u"M100"_s);
}

TEST_F(FindReplaceTest, ReplaceWithoutMatchAsksAndReplacesNothing) {
    ScriptedPrompts prompts;
    prompts.AnswerMessageBox(IDNO);
    // Whether the no-match question is answered No or Yes, ReplaceOne returns true and replaces
    // nothing.
    EXPECT_TRUE(unit->ReplaceOne(Replacement("Y7", "Y8")));
    prompts.AnswerMessageBox(IDYES);
    EXPECT_TRUE(unit->ReplaceOne(Replacement("Y7", "Y8")));
    EXPECT_EQ(prompts.Shown().size(), 2);
    EXPECT_EQ(unit->GetCommandManager().GetUndoCount(), 0);
}

TEST_F(FindReplaceTest, ReplaceOfAFoundNetworkThatWentIsAnErrorInTheView) {
    FakeFindView view;
    view.unit = unit.get();
    ASSERT_TRUE(unit->FindNext(Criteria("M0")));
    // Clearing the found network's active child takes away the found operand that the view would
    // replace.
    unit->GetFoundNetwork()->SetActiveChild(nullptr);
    ScriptedPrompts prompts;
    prompts.AnswerMessageBox(IDOK);
    view.OnReplace(Replacement("M0", "M1"));
    ASSERT_EQ(prompts.Shown().size(), 1);
    // The view reports this with a single "Error!" box, repaints once and records no step.
    EXPECT_EQ(prompts.Shown()[0].text, u"Error!"_s);
    EXPECT_EQ(view.invalidated, 1);
    EXPECT_EQ(unit->GetCommandManager().GetUndoCount(), 0);
}

TEST_F(FindReplaceTest, GoToScrollsAnOutOfSightNetworkAndIgnoresMissingOnes) {
    auto five = MakeUnit({"LD(X0)", "LD(X1)", "LD(X2)", "LD(X3)", "LD(X4)"});
    // Networks 1 to 5 stand at y 0..100, 100..200 and so on, so network 3 spans 200..300.
    for (int i = 0; i < 5; ++i)
        five->GetNetworkAt(i)->SetDisplayRect(CRect(0, 100 * i, 500, 100 * i + 100));
    FakeFindView view;
    view.unit = five.get();
    view.clip = CRect(0, 0, 500, 180);

    // Numbers 7 and 0 name none of the five networks, so neither call scrolls or repaints.
    view.OnGotoNetwork(7);
    view.OnGotoNetwork(0);
    EXPECT_EQ(view.verticalScroll, -1);
    EXPECT_EQ(view.invalidated, 0);

    view.OnGotoNetwork(3);
    // Network 3 lies below the clip 0..180, so the view scrolls (to 170 here) and repaints.
    EXPECT_EQ(view.verticalScroll, 170);
    EXPECT_EQ(view.invalidated, 1);
    // Going to a network leaves the unit with no active child.
    EXPECT_EQ(five->GetActiveChild(), nullptr);

    view.verticalScroll = -1;
    // With the clip at 150..450 the network is already in sight, so the scroll stays unset.
    view.clip = CRect(0, 150, 500, 450);
    view.OnGotoNetwork(3); // 200..300 lies within the margins
    EXPECT_EQ(view.verticalScroll, -1);
}

TEST(FindReplaceInfoStream, RoundTrips) {
    CFindReplaceInfo info;
    EXPECT_TRUE(info.AddFindHistory(u"M0"_s));
    // An empty text is a new entry too; only the repeated M0 is refused.
    EXPECT_TRUE(info.AddFindHistory(QString()));
    EXPECT_FALSE(info.AddFindHistory(u"M0"_s));
    info.find.direction = CFindInfo::Down;
    info.replace.findHistory = QStringList{u"启动"_s};
    info.replace.replaceHistory = QStringList{u"Y0"_s, u"Y1"_s};
    info.replace.direction = 1;

    CMemFile file;
    {
        CArchive ar(file, CArchive::store);
        info.Serialize(ar);
        ar.Close();
    }
    const QByteArray bytes = file.data();
    CMemFile input(bytes);
    CArchive in(input, CArchive::load);
    CFindReplaceInfo read;
    read.Serialize(in);
    // The history keeps insertion order: M0 first, then the empty entry.
    EXPECT_EQ(read.find.history, QStringList({u"M0"_s, QString()}));
    EXPECT_EQ(read.find.direction, CFindInfo::Down);
    EXPECT_EQ(read.replace.findHistory, info.replace.findHistory);
    EXPECT_EQ(read.replace.replaceHistory, info.replace.replaceHistory);
    EXPECT_EQ(read.replace.direction, 1);
    // The 16-bit count, then "M0" as an archive string.
    EXPECT_EQ(bytes.left(10).toHex(), QByteArray("0200fffeff024d003000"));

    // Dropping the last byte makes the read fail with CArchiveException.
    CMemFile truncated(bytes.left(bytes.size() - 1));
    CArchive damaged(truncated, CArchive::load);
    EXPECT_THROW(CFindReplaceInfo().Serialize(damaged), CArchiveException);
}

} // namespace
