/*
 * Tests CLogicProg behaviour: what InitNew adds, which network becomes active after a delete, and
 * the refusal to delete the only network. They also cover insertion as an undoable command and
 * rubber-band selection over laid-out networks. Finally they check the password verifier,
 * including a cipher that throws and a unit that is not protected. ScriptedPrompts records message
 * boxes and answers them, so tests run without a user.
 */
#include "UnitFixture.h"
#include "ladder/CCmdInsertNetwork.h"
#include "ladder/CLogicProgModel.h"
#include "platform/DeviceContext.h"
#include "platform/TextMeasurerFixed.h"
#include "project/base/CRijndael.h"
#include "tests/support/ScriptedPrompts.h"

using namespace Qt::StringLiterals;

namespace {

class LogicProg : public UnitFixture {};

// InitNew fills only a unit with no networks. It gives the default title and four networks, each
// with one diagram node, and records no undo step; a filled unit keeps its networks and title.
TEST_F(LogicProg, InitNewGivesTitleAndFourEmptyRungsOnlyToAnEmptyUnit) {
    CLogicProg unit;
    unit.InitNew();
    EXPECT_EQ(unit.GetTitle().GetText(), u"程序标题"_s);
    ASSERT_EQ(unit.GetNetworkCount(), 4);
    for (CNetwork* network : unit.GetNetworks()) {
        EXPECT_EQ(network->GetParent(), &unit);
        EXPECT_EQ(network->GetTitle().GetText(), u"网络标题"_s);
        EXPECT_EQ(network->GetComment().GetText(), u"网络注释"_s);
        EXPECT_EQ(network->GetDiagram().GetNodes().GetCount(), 1);
    }
    EXPECT_EQ(unit.GetCommandManager().GetUndoCount(), 0);

    auto filled = MakeUnit({"a"});
    filled->GetTitle().SetText(u"kept"_s);
    filled->InitNew();
    EXPECT_EQ(Titles(*filled), QStringList{u"a"_s});
    EXPECT_EQ(filled->GetTitle().GetText(), u"kept"_s);
}

// With a, b and c, deleting a or b activates the next network and deleting c, the last, activates
// b; the new active network is also marked selected.
TEST_F(LogicProg, DeleteNetworkActivatesTheNextOrForTheLastThePrevious) {
    const struct {
        int deleted; // 0-based
        const char* active;
    } cases[] = {{0, "b"}, {1, "c"}, {2, "b"}};
    for (const auto& c : cases) {
        auto unit = MakeUnit({"a", "b", "c"});
        unit->SetActiveChild(unit->GetNetworkAt(c.deleted));
        EXPECT_TRUE(unit->DeleteNetwork(unit->GetNetworkAt(c.deleted)));
        ASSERT_EQ(unit->GetNetworkCount(), 2);
        auto* active = static_cast<CNetwork*>(unit->GetActiveChild());
        ASSERT_NE(active, nullptr);
        EXPECT_EQ(active->GetTitle().GetText(), QString::fromUtf8(c.active)) << c.deleted;
        EXPECT_EQ(active->GetSelectState(), CVisualEntity::Selected);
    }
}

// Deleting the only network is refused after one message box, answered IDOK here; a null network
// is refused as well.
TEST_F(LogicProg, TheOnlyNetworkIsKeptWithMessage559) {
    auto unit = MakeUnit({"a"});
    ScriptedPrompts prompts;
    prompts.AnswerMessageBox(IDOK);
    EXPECT_FALSE(unit->DeleteNetwork(unit->GetNetworkAt(0)));
    EXPECT_EQ(Titles(*unit), QStringList{u"a"_s});
    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_EQ(prompts.Shown()[0].text, u"程序必须包含一个以上的网络"_s);
    EXPECT_FALSE(unit->DeleteNetwork(nullptr));
}

// The new network goes before the given one and is recorded as one undo command. The seeded redo
// entry shows that inserting clears redo, and the document is marked modified.
TEST_F(LogicProg, InsertNetworkRecordsItsPositionInTheList) {
    auto unit = MakeUnit({"a", "b", "c"});
    unit->GetCommandManager().AddCommand(std::make_unique<CEditCommand>(u"old"_s));
    unit->GetCommandManager().MoveUndoToRedo();
    ASSERT_TRUE(unit->InsertNetwork(unit->GetNetworkAt(2)));
    EXPECT_EQ(Titles(*unit), QStringList({u"a"_s, u"b"_s, u"网络标题"_s, u"c"_s}));
    EXPECT_EQ(unit->GetCommandManager().GetRedoCount(), 0);
    ASSERT_EQ(unit->GetCommandManager().GetUndoCount(), 1);
    QStringList names;
    unit->GetCommandManager().GetUndoNames(names);
    EXPECT_EQ(names, QStringList{u"插入网格"_s});
    EXPECT_TRUE(document.IsModified());

    // Given a network the unit does not hold, insert still succeeds and puts the new network at
    // index 0.
    CNetwork outside;
    ASSERT_TRUE(unit->InsertNetwork(&outside));
    EXPECT_EQ(unit->GetNetworkAt(0)->GetTitle().GetText(), u"网络标题"_s);
    EXPECT_EQ(unit->GetNetworkCount(), 5);
}

// Laying the networks out in a 2000 by 2000 area with fixed 8 by 16 text metrics gives them real
// rects; middle returns a network's vertical centre.
TEST_F(LogicProg, RubberBandSelectsNetworksOrHandsOneDown) {
    auto unit = MakeUnit({"a", "b", "c"});
    const TextMeasurerFixed measurer(8, 16);
    CDC dc(nullptr, measurer);
    static_cast<const CLogicProgModel*>(unit->GetModel())->LayOut(*unit, dc, CRect(0, 0, 2000, 2000));
    const auto middle = [&unit](int index) {
        const CRect& rect = unit->GetNetworkAt(index)->GetLayoutRect();
        return (rect.top + rect.bottom) / 2;
    };
    unit->SetActiveChild(unit->GetNetworkAt(1));

    // A band to the right of the laid-out area selects nothing and returns false.
    EXPECT_FALSE(unit->SelectInRect(CRect(2000, 0, 2100, middle(2))));

    // A band spanning networks 1 and 2 multi-selects both and clears the active child.
    EXPECT_TRUE(unit->SelectInRect(CRect(10, middle(1), 20, middle(2))));
    EXPECT_EQ(unit->GetActiveChild(), nullptr);
    ASSERT_EQ(unit->GetSelectedNetworks().size(), 2);
    for (CNetwork* network : unit->GetSelectedNetworks())
        EXPECT_EQ(network->GetSelectState(), CVisualEntity::MultiSelected);

    unit->ClearMultiSelection();
    // A band inside one network makes it active instead of multi-selecting it, and activates its
    // diagram as well.
    EXPECT_TRUE(unit->SelectInRect(CRect(10, middle(0), 20, middle(0) + 1)));
    EXPECT_EQ(unit->GetActiveChild(), unit->GetNetworkAt(0));
    EXPECT_TRUE(unit->GetSelectedNetworks().isEmpty());
    EXPECT_EQ(unit->GetNetworkAt(0)->GetActiveChild(), &unit->GetNetworkAt(0)->GetDiagram());
}

// With protection on, the stream's head holds an empty name and label, type 0, interrupt value 0,
// flag 1 and the verifier block. A wrong-case password fails and leaves GetPassword empty, while
// the right one succeeds and is kept.
TEST_F(LogicProg, PasswordVerifierIsTheKnownAesBlock) {
    auto unit = MakeUnit({"a"});
    unit->SetProtected(1);
    ASSERT_TRUE(unit->SetPassword(u"abc123"_s));
    const QByteArray head = ArchiveBytes()
                                .Text(QString())
                                .Text(QString())
                                .U16(0)
                                .I32(0)
                                .I32(1)
                                .Hex("9cb03b674e7ff0aa4db9136d105606ad")
                                .Bytes();
    EXPECT_TRUE(UnitBytes(*unit).startsWith(head));
    EXPECT_FALSE(unit->CheckPassword(u"Abc123"_s));
    EXPECT_EQ(unit->GetPassword(), QString());
    EXPECT_TRUE(unit->CheckPassword(u"abc123"_s));
    EXPECT_EQ(unit->GetPassword(), u"abc123"_s);
}

TEST_F(LogicProg, CipherFailureLeavesTheVerifierAndReportsIt) {
    auto unit = MakeUnit({"a"});
    unit->SetProtected(1);
    ASSERT_TRUE(unit->SetPassword(u"abc123"_s));
    const QByteArray before = UnitBytes(*unit);

    ScriptedPrompts prompts;
    prompts.AnswerMessageBox(IDOK);
    // The cipher always throws CRijndael::Error, so SetPassword returns false, the stored bytes
    // and the old password stay, and one message box reports it.
    const auto failingCipher = [](const QString&) -> PasswordVerifier::Block {
        throw CRijndael::Error("AES library failure");
    };
    EXPECT_FALSE(unit->SetPassword(u"other"_s, failingCipher));
    EXPECT_EQ(UnitBytes(*unit), before);
    EXPECT_TRUE(unit->CheckPassword(u"abc123"_s));
    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_EQ(prompts.Shown()[0].text, u"EncryptException"_s);
}

// Without protection, SetPassword succeeds but changes nothing in the stream, and any password
// opens the unit.
TEST_F(LogicProg, UnprotectedUnitTakesNoVerifierAndOpensToAnyPassword) {
    auto unit = MakeUnit({"a"});
    const QByteArray before = UnitBytes(*unit);
    EXPECT_TRUE(unit->SetPassword(u"abc123"_s));
    EXPECT_EQ(UnitBytes(*unit), before);
    EXPECT_TRUE(unit->CheckPassword(u"anything"_s));
}

} // namespace
