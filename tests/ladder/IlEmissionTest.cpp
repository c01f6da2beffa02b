// Ladder networks to IL: the lines of typical rungs, the errors of rungs that cannot be written as IL with their
// output lines and compile-error records, and the blocks that pair across networks.
#include "BranchTreeText.h"
#include "EmissionProject.h"
#include "IlEmissionCases.h"
#include "RungBuilder.h"
#include "ladder/DiagramStream.h"
#include "ladder/NodeTypeIds.h"
#include "project/CConfigCollection.h"

#include <gtest/gtest.h>

namespace {

class IlEmissionTest : public testing::Test {
protected:
    // The node of a network that a case names: the element whose first operand has the text, or "#<type>" for
    // the first node of that type.
    static CLadderNode* NodeOf(CNetwork& network, const QString& name) {
        if (!name.startsWith(u'#'))
            return RungBuilder::ElementOf(network.GetDiagram(), name);
        for (CLadderNode* node : network.GetDiagram().GetNodes()) {
            if (node->GetNodeTypeId() == name.mid(1).toInt())
                return node;
        }
        return nullptr;
    }
    // The node's position in its network's node list, as the compile-error list names it.
    static int PositionOf(CNetwork& network, const CLadderNode* node) {
        int position = 0;
        for (const CLadderNode* listed : network.GetDiagram().GetNodes()) {
            if (listed == node)
                return position;
            ++position;
        }
        return -1;
    }

    EmissionProject project;
};

TEST_F(IlEmissionTest, RungsWriteTheirLinesExactly) {
    for (const IlEmissionCase& row : IlEmissionCases()) {
        SCOPED_TRACE(row.name);
        const auto unit = EmissionProject::MakeUnit({QString::fromUtf8(row.rung)});
        const EmissionProject::Emitted emitted = project.Emit(*unit);
        EXPECT_TRUE(emitted.ok) << project.output.Lines().join(u'\n').toStdString();
        EXPECT_EQ(emitted.il, QString::fromUtf8(row.il));
    }
    EXPECT_EQ(project.errors.GetCount(), 0);
}

// A network read from bytes holds no branch tree: emission derives one for its walk and drops it again, while a
// tree the network keeps is used as it is and kept.
TEST_F(IlEmissionTest, ReadRungsWriteTheSameLinesAndKeepTheirTreeDeferred) {
    for (const IlEmissionCase& row : IlEmissionCases()) {
        SCOPED_TRACE(row.name);
        const auto unit = EmissionProject::MakeUnit({QString::fromUtf8(row.rung)});
        CLadderDiagram& diagram = unit->GetNetworkAt(0)->GetDiagram();
        const CLadderNode* kept = diagram.GetRoot();
        const QString tree = BranchTreeText(kept);
        project.Emit(*unit);
        EXPECT_EQ(diagram.GetRoot(), kept);

        DiagramStream::Load(diagram, DiagramStream::Store(diagram));
        ASSERT_TRUE(diagram.IsBranchTreeDeferred());
        EXPECT_EQ(project.Emit(*unit).il, QString::fromUtf8(row.il));
        EXPECT_TRUE(diagram.IsBranchTreeDeferred());
        EXPECT_EQ(BranchTreeText(diagram.GetRoot()), tree);
    }
}

TEST_F(IlEmissionTest, NetworkWithoutBranchTreeWritesNothing) {
    const auto unit = EmissionProject::MakeUnit({QString()});
    const EmissionProject::Emitted emitted = project.Emit(*unit);
    EXPECT_TRUE(emitted.ok);
    EXPECT_EQ(emitted.il, QString());
}

struct ErrorCase {
    const char* name;
    QStringList rungs;
    const char* line;    // the one output line
    const char* il;      // what the networks wrote before the error
    const char* element; // the node of the record, in the last network (see NodeOf)
};

TEST_F(IlEmissionTest, RungsThatCannotBeWrittenReportWhereAndWhy) {
    const ErrorCase cases[] = {
        {"ContactAgainstRightRail",
         {"LD(X0) OUT(Y0)", "LD(X1) LD(X2)"},
         ">>Network 2:常开触点:逻辑错误:节点不能与右母线直接相连！",
         "LD   X0\nOUT   Y0\nLD   X1",
         "X2"},
        {"NormallyClosedContactAlone",
         {"LDI(X0)"},
         ">>Network 1:常闭触点:逻辑错误:节点不能与左母线直接相连！",
         "",
         "X0"},
        {"CoilAgainstLeftRail", {"OUT(Y0)"}, ">>Network 1:输出线圈:逻辑错误:节点不能与左母线直接相连！", "", "Y0"},
        {"CoilInParallelWithContact", {"[LD(X0) | OUT(Y0)] OUT(Y1)"}, ">>Network 1:输出线圈:逻辑错误", "LD   X0", "Y0"},
        {"BoxInContactPosition", {"MOV(K1,D0) OUT(Y0)"}, ">>Network 1:16位数据传送:逻辑错误", "", "K1"},
        {"StlInMiddleOfSeries", {"LD(X0) STL(S0) OUT(Y0)"}, ">>Network 1:STL指令使用错误！", "", "S0"},
        {"StlInsideBlock", {"[STL(S0) | LD(X0)] OUT(Y0)"}, ">>Network 1:步进开始:逻辑错误", "", "S0"},
        {"McrWithoutMc", {"MCR(N0)"}, ">>Network 1:指令MCR未找到匹配的MC指令！", "", "N0"},
        {"RetWithoutStl", {"LD(X0) RET"}, ">>Network 1:指令RET未找到匹配的STL指令！", "LD   X0", "#15"},
        {"NextWithoutFor", {"NEXT"}, ">>Network 1:指令NEXT未找到匹配的POR指令！", "", "#26"},
        {"EmptyPath", {"LD(X0) [- | LD(X1)] OUT(Y0)"}, ">>Network 1:梯形图中存在短路！", "LD   X0", "#1002"},
        {"UnknownNodeType", {"LD(X0) #300(D0)"}, ">>Network 1:不支持的节点类型！", "LD   X0", "D0"},
        {"RefusedOperand", {"LD(X0) OUT(X1)"}, ">>Network 1:输出线圈:参数错误！", "LD   X0", "X1"},
    };
    for (const ErrorCase& row : cases) {
        SCOPED_TRACE(row.name);
        EmissionProject project;
        const auto unit = EmissionProject::MakeUnit(row.rungs);
        const EmissionProject::Emitted emitted = project.Emit(*unit);
        EXPECT_FALSE(emitted.ok);
        EXPECT_EQ(emitted.il, QString::fromUtf8(row.il));
        EXPECT_EQ(project.output.Lines(), QStringList{QString::fromUtf8(row.line)});
        ASSERT_EQ(project.errors.GetCount(), 1);
        CNetwork* network = unit->GetNetworkAt(unit->GetNetworkCount() - 1);
        const CompileErrorPlace place = project.errors.GetAt(0);
        EXPECT_EQ(place.unit, unit->GetName());
        EXPECT_EQ(place.network, network->GetNumber());
        EXPECT_EQ(place.node, PositionOf(*network, NodeOf(*network, QString::fromUtf8(row.element))));
        EXPECT_GE(place.node, 0);
    }
}

// A code the model names no instruction for is refused, never written as a line without a mnemonic.
TEST_F(IlEmissionTest, InstructionWithoutMnemonicIsUnsupported) {
    GetProjectManager()->GetConfigCollection().InstTypeTable.RemoveInstType(201);
    const auto unit = EmissionProject::MakeUnit({"LD(X0) MOV(K1,D0)"});
    const EmissionProject::Emitted emitted = project.Emit(*unit);
    EXPECT_FALSE(emitted.ok);
    EXPECT_EQ(emitted.il, QStringLiteral("LD   X0"));
    EXPECT_EQ(project.output.Lines(), QStringList{QStringLiteral(">>Network 1:不支持的节点类型！")});
    ASSERT_EQ(project.errors.GetCount(), 1);
    CNetwork& network = *unit->GetNetworkAt(0);
    EXPECT_EQ(project.errors.GetAt(0).node, PositionOf(network, RungBuilder::ElementOf(network.GetDiagram(), "K1")));
}

// MCR closes the open MC of its own nesting level, wherever that stands among the open ones.
TEST_F(IlEmissionTest, MasterControlPairsByNestingLevel) {
    const auto unit =
        EmissionProject::MakeUnit({"LD(X0) MC(N0,M100)", "LD(X1) MC(n1,M101)", "MCR(N0)", "MCR(N1)", "MCR(N0)"});
    QStringList lines;
    const CBuildHelper::NodeList& open = project.emission.Pairing().McNodes();
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(project.emission.EmitNetwork(*unit, *unit->GetNetworkAt(i), lines));
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open.front().Node, RungBuilder::ElementOf(unit->GetNetworkAt(1)->GetDiagram(), "n1"));
    EXPECT_EQ(open.front().Network, unit->GetNetworkAt(1));
    EXPECT_EQ(open.back().Network, unit->GetNetworkAt(0));

    ASSERT_TRUE(project.emission.EmitNetwork(*unit, *unit->GetNetworkAt(2), lines));
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open.front().Network, unit->GetNetworkAt(1));
    ASSERT_TRUE(project.emission.EmitNetwork(*unit, *unit->GetNetworkAt(3), lines));
    EXPECT_TRUE(open.empty());
    EXPECT_FALSE(project.emission.EmitNetwork(*unit, *unit->GetNetworkAt(4), lines));
    EXPECT_EQ(lines.join(u'\n'), QStringLiteral("LD   X0\nMC   N0  M100\nLD   X1\nMC   N1  M101\nMCR   N0\nMCR   N1"));
    EXPECT_EQ(project.output.Lines(), QStringList{QStringLiteral(">>Network 5:指令MCR未找到匹配的MC指令！")});
}

// A step stays open across networks until the next step replaces it or RET ends it; loops pair FOR with NEXT.
TEST_F(IlEmissionTest, StepsAndLoopsPairAcrossNetworks) {
    const auto unit = EmissionProject::MakeUnit(
        {"STL(S0) OUT(Y0)", "STL(S1) OUT(Y1)", "FOR(K3)", "FOR(K2)", "NEXT", "LD(X0) RET", "LD(X1) RET"});
    const CBuildHelper& pairing = project.emission.Pairing();
    QStringList lines;
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(project.emission.EmitNetwork(*unit, *unit->GetNetworkAt(i), lines));
    ASSERT_EQ(pairing.StlNodes().size(), 1u);
    EXPECT_EQ(pairing.StlNodes().front().Node, RungBuilder::ElementOf(unit->GetNetworkAt(1)->GetDiagram(), "S1"));
    for (int i = 2; i < 5; ++i)
        ASSERT_TRUE(project.emission.EmitNetwork(*unit, *unit->GetNetworkAt(i), lines));
    ASSERT_EQ(pairing.ForNodes().size(), 1u);
    EXPECT_EQ(pairing.ForNodes().front().Network, unit->GetNetworkAt(2));
    ASSERT_TRUE(project.emission.EmitNetwork(*unit, *unit->GetNetworkAt(5), lines));
    EXPECT_TRUE(pairing.StlNodes().empty());
    EXPECT_FALSE(project.emission.EmitNetwork(*unit, *unit->GetNetworkAt(6), lines));
    EXPECT_EQ(project.output.Lines(), QStringList{QStringLiteral(">>Network 7:指令RET未找到匹配的STL指令！")});
}

} // namespace
