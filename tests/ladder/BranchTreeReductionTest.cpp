#include "ladder/BranchTreeReduction.h"
#include "BranchTreeText.h"
#include "NodeTypeProject.h"
#include "RungBuilder.h"
#include "ladder/CLadderDiagram.h"
#include "ladder/CParallelBranch.h"
#include "ladder/CSeriesBranch.h"
#include "ladder/NodeTypeIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

struct ReductionCase {
    const char* rung;
    int rootType; // node type id of the root, 0 for none
};

class BranchTreeReductionCases : public testing::TestWithParam<ReductionCase> {};

TEST_P(BranchTreeReductionCases, GivesTheTreeOfTheRung) {
    const QString rung = QString::fromUtf8(GetParam().rung);
    auto diagram = RungBuilder::Build(rung);
    const qsizetype counted = CountReductionEntries(*diagram); // the same walk, no branches made
    qsizetype entriesLeft = -1;
    diagram->SetRoot(BuildBranchTree(*diagram, &entriesLeft));
    EXPECT_EQ(counted, entriesLeft);
    EXPECT_EQ(BranchTreeText(diagram->GetRoot()), rung);
    EXPECT_EQ(entriesLeft, rung.isEmpty() ? 0 : 1);
    EXPECT_EQ(diagram->GetRoot() ? diagram->GetRoot()->GetNodeTypeId() : 0, GetParam().rootType);
}

INSTANTIATE_TEST_SUITE_P(
    Rungs, BranchTreeReductionCases,
    testing::Values(ReductionCase{"", 0},                                      // the empty rung has no tree
                    ReductionCase{"LD(X0)", 1},                                // one element is the root itself
                    ReductionCase{"LD(X0) OUT(Y0)", NodeTypeId::SeriesBranch}, // series
                    ReductionCase{"[LD(X0)|LD(X1)]", NodeTypeId::ParallelBranch},
                    // a three-path parallel completes on its third path, then joins the element before it
                    ReductionCase{"LD(X0) [LD(X1)|LD(X2)|LD(X3)]", NodeTypeId::SeriesBranch},
                    ReductionCase{"[LD(X0) LDI(X1)|LD(X2)] OUT(Y0)", NodeTypeId::SeriesBranch},
                    ReductionCase{"LD(X0) [OUT(Y0)|SET(M0)|RST(M1)]", NodeTypeId::SeriesBranch},
                    ReductionCase{"[LD(X0)|-] OUT(Y0)", NodeTypeId::SeriesBranch},
                    ReductionCase{"[LD(X0)|LD(X1)] [LD(X2)|LD(X3)] OUT(Y0)", NodeTypeId::SeriesBranch},
                    ReductionCase{"[[LD(X0)|LD(X1)] LD(X2)|LD(X3)]", NodeTypeId::ParallelBranch},
                    ReductionCase{"[LD(X0) [LD(X1)|LD(X2)]|LD(X3)] OUT(Y0)", NodeTypeId::SeriesBranch},
                    ReductionCase{"LD(X0) [LD(X1) [LD(X2) [LD(X3)|LD(X4)]|LD(X5)]|LD(X6)] OUT(Y0)",
                                  NodeTypeId::SeriesBranch}));

// A parallel alone on a path of a parallel has no graph form of its own (the editor flattens it), so the
// rung text refuses it rather than build a graph that does not reduce.
TEST(BranchTreeReduction, RungTextRefusesAParallelAloneOnAPath) {
    for (const char* rung : {"[[LD(X0)|LD(X1)]|LD(X2)]", "[[LD(X0)|LD(X1)|-]|-] OUT(Y0)", "LD(X0) [LD(X1)|[LD(X2)|-]]"})
        EXPECT_THROW(RungBuilder::Build(QString::fromUtf8(rung)), std::invalid_argument) << rung;
}

TEST(BranchTreeReduction, PathsFollowTheSplitJunctionsOrder) {
    auto diagram = RungBuilder::Build(QStringLiteral("[LD(X0)|LD(X1)|LD(X2)] OUT(Y0)"));
    CLadderNode* split = diagram->GetLeftRail().GetRight();
    std::ranges::reverse(split->GetRightNeighbours());
    diagram->RebuildBranchTree();
    EXPECT_EQ(BranchTreeText(diagram->GetRoot()), QStringLiteral("[LD(X2)|LD(X1)|LD(X0)] OUT(Y0)"));
}

// The walk numbers the nodes through their serial indexes; what a copy of selected nodes later compares is
// left as it was, whatever the earlier numbering.
TEST(BranchTreeReduction, LeavesTheSerialIndexesAsTheyWere) {
    const QString rung = QStringLiteral("LD(X0) [LD(X1)|LDI(X2) LD(X3)|LD(X4)] OUT(Y0)");
    auto diagram = RungBuilder::Build(rung);
    std::vector<CLadderNode*> nodes(diagram->GetNodes().begin(), diagram->GetNodes().end());
    nodes.push_back(&diagram->GetLeftRail());
    nodes.push_back(&diagram->GetRightRail());
    for (CLadderNode* node : nodes)
        node->SetSerialIndex(7);
    bool walkedAll = false;
    EXPECT_EQ(CountReductionEntries(*diagram, &walkedAll), 1);
    EXPECT_TRUE(walkedAll);
    diagram->RebuildBranchTree();
    EXPECT_EQ(BranchTreeText(diagram->GetRoot()), rung);
    EXPECT_TRUE(std::ranges::all_of(nodes, [](const CLadderNode* node) { return node->GetSerialIndex() == 7; }));
}

// A diagram may hold more nodes in memory than a file can name in its 16-bit indexes; the walk still numbers every
// one of them.
TEST(BranchTreeReduction, ARungOfMoreNodesThanSixteenBitsNumberReducesWhole) {
    constexpr int kElements = 32800; // and a junction on each side: 65,601 nodes
    QStringList elements;
    for (int i = 0; i < kElements; ++i)
        elements << QStringLiteral("LD(M%1)").arg(i);
    auto diagram = RungBuilder::Build(elements.join(u' '));
    ASSERT_GT(diagram->GetNodes().GetCount(), 0xFFFF);
    bool walkedAll = false;
    EXPECT_EQ(CountReductionEntries(*diagram, &walkedAll), 1);
    EXPECT_TRUE(walkedAll);
    diagram->RebuildBranchTree();
    ASSERT_EQ(diagram->GetRoot()->GetNodeTypeId(), NodeTypeId::SeriesBranch);
    EXPECT_EQ(static_cast<CSeriesBranch*>(diagram->GetRoot())->GetMembers().size(), std::size_t(kElements));
}

TEST(BranchTreeReduction, AGraphThatDoesNotReduceAnswersTheNewestEntry) {
    auto diagram = RungBuilder::Build(QStringLiteral("LD(X0) LD(X1)"));
    // A junction wedged between the two contacts: they are no longer in series.
    CLadderNode* second = RungBuilder::ElementOf(*diagram, QStringLiteral("X1"));
    CLadderNode* between = second->GetLeft();
    auto wedge = std::make_unique<CLadderNode>(NodeTypeId::Junction);
    CLadderNode* junction = diagram->GetNodes().AddTail(std::move(wedge));
    between->GetRightNeighbours() = {junction};
    junction->GetLeftNeighbours() = {between};
    junction->GetRightNeighbours() = {second};
    second->GetLeftNeighbours() = {junction};

    EXPECT_EQ(CountReductionEntries(*diagram), 2);
    qsizetype entriesLeft = 0;
    diagram->SetRoot(BuildBranchTree(*diagram, &entriesLeft));
    EXPECT_EQ(entriesLeft, 2);
    EXPECT_EQ(BranchTreeText(diagram->GetRoot()), QStringLiteral("LD(X1)"));
    EXPECT_EQ(diagram->FindBranchOf(between), nullptr);
}

TEST(BranchTreeReduction, FindBranchOfAndFindParentOfNameTheInnermostBranch) {
    auto diagram = RungBuilder::Build(QStringLiteral("LD(X0) [LD(X1)|LDI(X2) LD(X3)] OUT(Y0)"));
    auto* root = static_cast<CSeriesBranch*>(diagram->GetRoot());
    auto* parallel = static_cast<CParallelBranch*>(root->GetMembers()[1]);
    CLadderNode* innerSeries = parallel->GetMembers()[1];
    CLadderNode* x1 = RungBuilder::ElementOf(*diagram, QStringLiteral("X1"));
    CLadderNode* x2 = RungBuilder::ElementOf(*diagram, QStringLiteral("X2"));
    CLadderNode* x3 = RungBuilder::ElementOf(*diagram, QStringLiteral("X3"));

    EXPECT_EQ(diagram->FindBranchOf(parallel->GetLeft()), root);
    EXPECT_EQ(diagram->FindBranchOf(x2->GetRight()), innerSeries);
    EXPECT_EQ(diagram->FindBranchOf(x1->GetLeft()), x1);
    EXPECT_EQ(diagram->FindBranchOf(&diagram->GetRightRail()), nullptr);
    EXPECT_EQ(root->FindParentOf(x3), innerSeries);
    EXPECT_EQ(root->FindParentOf(x1), parallel);
    EXPECT_EQ(root->FindParentOf(parallel), root);
    EXPECT_EQ(parallel->GetLeft(), x1->GetLeft()->GetLeft());
    EXPECT_EQ(parallel->GetRight(), x3->GetRight()->GetRight());
}

TEST(BranchTreeReduction, BranchesAskTheirMembersForCoilsBoxesAndReturns) {
    NodeTypeProject project;
    auto contacts = RungBuilder::Build(QStringLiteral("LD(X0) [LD(X1)|LDI(X2)]"));
    auto coil = RungBuilder::Build(QStringLiteral("LD(X0) [OUT(Y0)|LD(X1) RET]"));
    auto box = RungBuilder::Build(QStringLiteral("LD(X0) MOV(D0,D1)"));
    EXPECT_FALSE(contacts->GetRoot()->IsCoil());
    EXPECT_FALSE(contacts->GetRoot()->IsBox());
    EXPECT_FALSE(contacts->GetRoot()->IsRet());
    EXPECT_TRUE(coil->GetRoot()->IsCoil());
    EXPECT_TRUE(coil->GetRoot()->IsRet());
    EXPECT_FALSE(coil->GetRoot()->IsBox());
    EXPECT_TRUE(box->GetRoot()->IsBox());
}

} // namespace
