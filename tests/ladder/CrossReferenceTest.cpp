// The address cross-reference index: which elements an operand enters, and the rebuild over the program units.
#include "UnitsOnlyExtension.h"
#include "ladder/CAddrIndexTableCollection.h"
#include "ladder/UnitStringIds.h"
#include "platform/ProgramFolder.h"
#include "platform/PromptPort.h"
#include "project/CProjectManager.h"
#include "project/OperandContext.h"
#include "project/ProjectAccess.h"

#include <QStringList>
#include <gtest/gtest.h>
#include "tests/support/TestPaths.h"

namespace {

// Node type ids of the fixture model. The cases below show the double move's operands spanning two
// elements, as D100 entering D100 and D101.
constexpr int kContact = 1;
constexpr int kMove = 30;
constexpr int kDoubleMove = 31;

// "X0", "D100", ... for every record of the index, tables and entries in order of first use.
QStringList Entries(const CAddrIndexTableCollection& index) {
    // Each location yields one string, so an element used twice appears twice in a row.
    QStringList entries;
    for (const CAddrIndexTable& table : index.GetTables())
        for (const CAddrIndexNode& node : table.GetNodes())
            for (std::size_t i = 0; i < node.GetLocationCount(); ++i)
                entries << table.GetPrefix() + QString::number(node.GetNumber());
    return entries;
}

// Consecutive names starting at first; Range("M", 10, 16) gives M10 through M25.
QStringList Range(const char* prefix, int first, int count) {
    QStringList entries;
    for (int number = first; number < first + count; ++number)
        entries << QString::fromLatin1(prefix) + QString::number(number);
    return entries;
}

// A project of the cross-reference model with the units extension, a user table naming D100 "Speed", and the
// network label text.
class CrossReferenceTest : public testing::Test {
protected:
    // The program folder override only needs to last while the model's system configuration loads.
    // The document owns the extension, and the test keeps a raw pointer to it.
    CrossReferenceTest() {
        const ProgramFolder::ScopedOverride folder(
            TestPaths::Source(u"/tests/ladder/fixtures/crossref"));
        CDeviceType model;
        model.Path = QStringLiteral("model");
        EXPECT_TRUE(document.GetConfigCollection().LoadSystemConfig(model));
        auto table = std::make_unique<CSymbolTable>();
        table->AddNode(std::make_unique<CSymbolNode>(QStringLiteral("D100"), QStringLiteral("Speed"), QString()));
        document.GetSymbolTables().AddTable(std::move(table));
        auto owned = std::make_unique<UnitsOnlyExtension>();
        extension = owned.get();
        document.SetExtension(std::move(owned));
        // Only the network label id gets a text; every other id gets an empty string.
        PromptPort::SetStringLoader(
            [](int id) { return id == UnitStringId::NetworkLabel ? QStringLiteral("网络") : QString(); });
    }
    // The string loader is global, so it is reset after each test to keep it from reaching other
    // tests.
    ~CrossReferenceTest() override { PromptPort::ResetStringLoader(); }

    // Context of the document's configuration and symbol tables, with the last two fields null and
    // 0.
    OperandContext Context() { return {&document.GetConfigCollection(), &document.GetSymbolTables(), nullptr, 0}; }

    // Each operand box is created with argument 1. The network's diagram owns the node, so the
    // returned pointer lives as long as the network.
    static CLadderNode* AddNode(CNetwork& network, int type, const QStringList& operands) {
        auto node = std::make_unique<CLadderNode>(type);
        for (const QString& operand : operands)
            node->AddOperandBox(1)->SetText(operand);
        return network.GetDiagram().GetNodes().AddTail(std::move(node));
    }

    // One network holding one contact per operand, in the given order; the unit is appended to the
    // extension's program units.
    CLogicProg& AddUnit(const QStringList& networkOperands) {
        auto unit = std::make_unique<CLogicProg>();
        for (const QString& operand : networkOperands) {
            auto network = std::make_unique<CNetwork>();
            AddNode(*network, kContact, {operand});
            unit->InsertNetworkAt(unit->GetNetworkCount(), std::move(network));
        }
        return *extension->GetProgramUnits().GetUnits().AddTail(std::move(unit));
    }

    // Declared before scope, so the document is built first and outlives the scope that refers to
    // it.
    CProjectManager document;
    ProjectManagerScope scope{&document};
    UnitsOnlyExtension* extension = nullptr;
};

TEST_F(CrossReferenceTest, EachOperandEntersTheElementsItNames) {
    // Indexes above 1 write into the second box while still being passed to the index as they are,
    // so the case can name a parameter the node type lacks.
    const struct {
        int nodeType;
        int operandIndex;
        const char* operand;
        bool classifies;
        QStringList entries;
    } cases[] = {
        {kMove, 0, "K4M10", true, Range("M", 10, 16)},
        {kMove, 0, "K2X0", true, Range("X", 0, 8)},
        {kMove, 0, "K1X6", true, {"X6", "X7", "X8", "X9"}}, // X10 and X11 written octal: elements 8 and 9
        {kDoubleMove, 0, "D100", true, {"D100", "D101"}},
        {kDoubleMove, 1, "d7", true, {"D7", "D8"}},
        {kMove, 0, "D100", true, {"D100"}},
        {kContact, 0, "D100", true, {"D100"}},
        {kMove, 0, "D100V2", true, {"D100", "V2"}},
        {kMove, 0, "K4M0V1", true, QStringList{"V1"} + Range("M", 0, 16)},
        {kMove, 0, "H10V2", true, {}},
        {kMove, 0, "K5", true, {}},
        {kMove, 0, "Speed", true, {"D100"}},
        {kMove, 0, "D40000", true, {"D40000"}},
        {kDoubleMove, 5, "D2", true, {"D2"}}, // no such parameter: 16 bits
        {999, 0, "D3", true, {"D3"}},         // no such node type
        {kMove, 0, "????", false, {}},
        {kMove, 0, "Q1", false, {}},
    };
    // A fresh index and network for each case keep one case's records out of the next. Both boxes
    // start as K0, so every node has two operands whichever one is tested.
    for (const auto& c : cases) {
        CAddrIndexTableCollection index;
        CNetwork network;
        CLadderNode* node = AddNode(network, c.nodeType, {QStringLiteral("K0"), QStringLiteral("K0")});
        // Example: operandIndex 5 writes D2 into box 1 but asks with index 5. With no such
        // parameter the operand counts as 16 bits and enters D2 alone.
        node->GetOperands().GetAt(c.operandIndex > 1 ? 1 : c.operandIndex)->SetText(QString::fromLatin1(c.operand));
        CTextBox* operand = node->GetOperands().GetAt(c.operandIndex > 1 ? 1 : c.operandIndex);
        EXPECT_EQ(index.AddOperandRefs(Context(), operand, c.operandIndex, nullptr, &network, node), c.classifies)
            << c.operand;
        // Entries follow order of first use, which is why for K4M0V1 the entry V1 comes before M0
        // to M15.
        EXPECT_EQ(Entries(index), c.entries) << c.operand;
    }
}

TEST_F(CrossReferenceTest, RebuildNumbersAndLabelsNetworksAndRecordsEveryUse) {
    // main has three networks and sub has one; M5 appears once in each unit.
    CLogicProg& main = AddUnit({"X0", "M5", "X1"});
    CLogicProg& sub = AddUnit({"M5"});
    // D0 twice in one node: two records under one entry.
    CLadderNode* move = AddNode(*sub.GetNetworkAt(0), kMove, {"D0", "D0"});

    // Rebuild walks the units in order, so the index first meets X0, M5 and X1, then sub's M5 and
    // D0 twice. Entries groups these by table in order of first use, giving X0 X1 M5 M5 D0 D0.
    document.RebuildCrossReference();
    const CAddrIndexTableCollection& index = extension->GetCrossReference();
    EXPECT_EQ(Entries(index), QStringList({"X0", "X1", "M5", "M5", "D0", "D0"}));
    ASSERT_NE(index.FindTable(QStringLiteral("M")), nullptr);
    // Table lookup by prefix is case sensitive, and a prefix never used has no table.
    EXPECT_EQ(index.FindTable(QStringLiteral("m")), nullptr);
    EXPECT_EQ(index.FindTable(QStringLiteral("Y")), nullptr);
    const CAddrIndexNode* m5 = index.FindTable(QStringLiteral("M"))->FindNode(5);
    ASSERT_NE(m5, nullptr);
    EXPECT_EQ(index.FindTable(QStringLiteral("M"))->FindNode(6), nullptr);
    ASSERT_EQ(m5->GetLocationCount(), 2u);
    // M5's first location is its use in main: network 1 counted from zero, that network's head
    // node, and the node's first operand box.
    const CLocateInfoNode& first = *m5->GetLocations().begin();
    EXPECT_EQ(first.Unit, &main);
    EXPECT_EQ(first.Network, main.GetNetworkAt(1));
    EXPECT_EQ(first.Node, main.GetNetworkAt(1)->GetDiagram().GetNodes().GetHead());
    EXPECT_EQ(first.Operand, first.Node->GetOperands().GetHead());
    // The move's two D0 records sit under one entry, one for each operand box: the first box and
    // the tail box.
    const auto locations = index.FindTable(QStringLiteral("D"))->FindNode(0)->GetLocations();
    const std::vector<CLocateInfoNode> d0(locations.begin(), locations.end());
    ASSERT_EQ(d0.size(), 2u);
    EXPECT_EQ(d0[0].Node, move);
    EXPECT_EQ(d0[1].Operand, move->GetOperands().GetTail());

    // Numbers restart at 1 in each unit, as sub's single network shows, and each label is the
    // network label text followed by the number.
    QStringList labels;
    for (const CLogicProg* unit : {&main, &sub})
        for (CNetwork* network : unit->GetNetworks())
            labels << network->GetNumberLabel().GetText() + u'/' + QString::number(network->GetNumber());
    EXPECT_EQ(labels, QStringList({"网络1/1", "网络2/2", "网络3/3", "网络1/1"}));
}

TEST_F(CrossReferenceTest, RebuildingAgainGivesTheSameIndexAndLabelsFollowInsertedNetworks) {
    // D100 and Speed name the same element, so D100 is recorded twice.
    CLogicProg& main = AddUnit({"X0", "K2X4", "D100", "Speed"});
    document.RebuildCrossReference();
    const QStringList once = Entries(extension->GetCrossReference());
    // The second rebuild gives the same entries, so it replaces the index rather than adding to
    // the first one.
    document.RebuildCrossReference();
    EXPECT_EQ(Entries(extension->GetCrossReference()), once);
    EXPECT_EQ(once.count(QStringLiteral("D100")), 2);

    // Inserting at the front shifts every existing network by one. After the rebuild the fifth
    // network carries label 5, and X0 is found in network 1.
    auto inserted = std::make_unique<CNetwork>();
    AddNode(*inserted, kContact, {QStringLiteral("M1")});
    CNetwork* front = main.InsertNetworkAt(0, std::move(inserted));
    document.RebuildCrossReference();
    EXPECT_EQ(front->GetNumberLabel().GetText(), QStringLiteral("网络1"));
    EXPECT_EQ(main.GetNetworkAt(4)->GetNumberLabel().GetText(), QStringLiteral("网络5"));
    const CAddrIndexNode* x0 = extension->GetCrossReference().FindTable(QStringLiteral("X"))->FindNode(0);
    ASSERT_NE(x0, nullptr);
    EXPECT_EQ(x0->GetLocations().begin()->Network, main.GetNetworkAt(1));
    // M1 is now the first use of all, so its entry leads.
    EXPECT_EQ(Entries(extension->GetCrossReference()).mid(0, 1), QStringList{"M1"});

    // Clearing the units empties the index that points into them.
    extension->Clear();
    // The index is emptied along with the units it points into.
    EXPECT_TRUE(extension->GetCrossReference().GetTables().empty());
}

} // namespace
