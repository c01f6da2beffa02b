/*
 * Rungs built from text test how CLadderDiagram keeps and edits its node graph. The tests cover
 * the junctions a parallel gets, rectangle selection giving one active element or a
 * multi-selection, and removal of temporary link nodes. They also cover refreshing nodes after
 * their user-instruction type changes, removing every node of a type while the graph still
 * reduces, and passing scale to the rails and nodes. NodeTypeProject registers and replaces the
 * user-instruction types these rungs refer to.
 */
#include "BranchTreeText.h"
#include "NodeTypeProject.h"
#include "RungBuilder.h"
#include "ladder/CLadderDiagram.h"
#include "ladder/LadderGraphCheck.h"
#include "ladder/NodeTypeIds.h"

#include <gtest/gtest.h>

namespace {

TEST(LadderDiagram, AnInstalledParallelHasASplitStartAndEndJunctionsAndAMerge) {
    auto diagram = RungBuilder::Build(QStringLiteral("[LD(X0)|LD(X1)] OUT(Y0)"));
    // The left rail's right node is the split junction. Each path begins at a junction of its own,
    // so the split's right neighbours are the junctions left of X0 and X1, in path order.
    CLadderNode* split = diagram->GetLeftRail().GetRight();
    ASSERT_EQ(split->GetRightNeighbours().size(), 2u);
    CLadderNode* x0 = RungBuilder::ElementOf(*diagram, QStringLiteral("X0"));
    CLadderNode* x1 = RungBuilder::ElementOf(*diagram, QStringLiteral("X1"));
    EXPECT_EQ(split->GetRightNeighbours()[0], x0->GetLeft());
    EXPECT_EQ(split->GetRightNeighbours()[1], x1->GetLeft());
    // Each element's right node is a path-end junction, and the node right of that is the merge
    // junction that both paths share. The merge lists both path ends as left neighbours, in path
    // order.
    CLadderNode* merge = x0->GetRight()->GetRight();
    EXPECT_EQ(merge, x1->GetRight()->GetRight());
    EXPECT_EQ(merge->GetLeftNeighbours(), (CLadderNode::NeighbourList{x0->GetRight(), x1->GetRight()}));
    CLadderNode* coil = merge->GetRight();
    EXPECT_EQ(coil->GetNodeTypeId(), 3);
    // After the coil come one junction and then the right rail.
    EXPECT_EQ(coil->GetRight()->GetRight(), &diagram->GetRightRail());
    // The seven junctions are the split, two path starts, two path ends, the merge and the one
    // after the coil. The rails are not counted in GetNodes.
    EXPECT_EQ(diagram->GetNodes().GetCount(), 10); // 3 elements, 7 junctions
    for (const CLadderNode* node : diagram->GetNodes())
        EXPECT_EQ(node->GetParent(), diagram.get());
}

TEST(LadderDiagram, SelectInRectSelectsOneElementOrKeepsAMultiSelection) {
    auto diagram = RungBuilder::Build(QStringLiteral("LD(X0) LD(X1) OUT(Y0)"));
    // Layout rects are relative to the display rect's corner at (100,50). So the selection rect
    // (100,50,145,80) covers x 0..45 in layout terms, which takes in X0 at 10..40 but not X1 at
    // 50..80. The wider rect to 190 covers 0..90 and takes both, while Y0 at 400 stays out.
    diagram->SetDisplayRect(CRect(100, 50, 700, 150));
    CLadderNode* x0 = RungBuilder::ElementOf(*diagram, QStringLiteral("X0"));
    CLadderNode* x1 = RungBuilder::ElementOf(*diagram, QStringLiteral("X1"));
    x0->SetLayoutRect(CRect(10, 0, 40, 20));
    x1->SetLayoutRect(CRect(50, 0, 80, 20));
    RungBuilder::ElementOf(*diagram, QStringLiteral("Y0"))->SetLayoutRect(CRect(400, 0, 430, 20));
    // The junction's rect lies inside both selection rects, yet it must never be picked up.
    x0->GetLeft()->SetLayoutRect(CRect(0, 0, 10, 20)); // junctions are never collected

    // A single hit makes that element the active child in the Selected state and leaves the
    // multi-selection empty.
    EXPECT_TRUE(diagram->SelectInRect(CRect(100, 50, 145, 80)));
    EXPECT_EQ(diagram->GetActiveChild(), x0);
    EXPECT_EQ(x0->GetSelectState(), CVisualEntity::Selected);
    EXPECT_TRUE(diagram->GetMultiSelection().empty());

    // Two hits clear the active child and list the hits in node order, each in the MultiSelected
    // state.
    EXPECT_TRUE(diagram->SelectInRect(CRect(100, 50, 190, 80)));
    EXPECT_EQ(diagram->GetActiveChild(), nullptr);
    EXPECT_EQ(diagram->GetMultiSelection(), (std::vector<CLadderNode*>{x0, x1}));
    EXPECT_EQ(x1->GetSelectState(), CVisualEntity::MultiSelected);

    diagram->Deselect();
    EXPECT_TRUE(diagram->GetMultiSelection().empty());
}

TEST(LadderDiagram, RemoveTemporaryNodesDeletesLinkNodesAndDeselectsThem) {
    auto diagram = RungBuilder::Build(QStringLiteral("[LD(X0)|LD(X1)]"));
    const qsizetype count = diagram->GetNodes().GetCount();
    // Two link nodes are appended and one of them is active and selected. Removing them must
    // restore the count and must not leave a pointer to a deleted node as the active child.
    CLadderNode* link = diagram->GetNodes().AddTail(std::make_unique<CLadderNode>(NodeTypeId::LinkNode));
    diagram->GetNodes().AddTail(std::make_unique<CLadderNode>(NodeTypeId::LinkNode));
    diagram->SetActiveChild(link);
    link->Select();
    diagram->RemoveTemporaryNodes();
    EXPECT_EQ(diagram->GetNodes().GetCount(), count);
    EXPECT_EQ(diagram->GetActiveChild(), nullptr);
}

TEST(LadderDiagram, RefreshNodesOfTypeKeepsTheOperandTextsInOrder) {
    NodeTypeProject project;
    // FILTER is first registered with two parameters, so the nodes built hold two operands and one
    // operand. The type is then replaced by one with three parameters.
    project.AddUserInst(2001, QStringLiteral("FILTER"), 2);
    auto diagram = RungBuilder::Build(QStringLiteral("LD(X0) #2001(D0,D1) #2001(D2)"));
    project.RemoveNodeType(2001);
    project.AddNodeType(2001, QStringLiteral("FILTER"), 2, {1, 2, 3});
    diagram->RefreshNodesOfType(2001);
    QStringList texts;
    for (const CLadderNode* node : diagram->GetNodes()) {
        if (node->GetNodeTypeId() != 2001)
            continue;
        for (const CTextBox* box : node->GetOperands())
            texts.append(QString::number(box->GetPositionCode()) + box->GetText());
    }
    EXPECT_EQ(texts.join(u' '), QStringLiteral("2D0 0D1 2???? 2D2 0???? 2????"));
    EXPECT_EQ(BranchTreeText(diagram->GetRoot()),
              QStringLiteral("LD(X0) #2001(D0,D1,?\?\?\?) #2001(D2,?\?\?\?,?\?\?\?)"));
}

TEST(LadderDiagram, RemovedUserInstructionsLeaveAGraphThatStillReduces) {
    // Next to another element the junctions join; alone on one of two parallel paths the parallel branch
    // dissolves into the other path; alone on the rung the empty rung stays.
    const struct {
        const char* rung;
        const char* left;
    } cases[] = {
        {"LD(X0) #2001(D0)", "LD(X0)"},
        {"#2001(D0) OUT(Y0)", "OUT(Y0)"},
        {"LD(X0) #2001(D0) #2001(D1) OUT(Y0)", "LD(X0) OUT(Y0)"},
        {"[LD(X0) #2001(D0)|LD(X1)] OUT(Y0)", "[LD(X0)|LD(X1)] OUT(Y0)"},
        {"LD(X0) [#2001(D0)|OUT(Y1)]", "LD(X0) OUT(Y1)"},
        {"#2001(D0)", ""},
        {"LD(X0) OUT(Y0)", "LD(X0) OUT(Y0)"},
    };
    NodeTypeProject project;
    project.AddUserInst(2001, QStringLiteral("FILTER"), 1);
    // All cases share one project in which FILTER has one parameter.
    for (const auto& c : cases) {
        auto diagram = RungBuilder::Build(QString::fromLatin1(c.rung));
        // The element whose operand is D0 is the first FILTER node; it is null only in the last
        // case, which has no FILTER. It is made both active and the sole multi-selected node, so
        // the removal must clear both.
        CLadderNode* first = RungBuilder::ElementOf(*diagram, QStringLiteral("D0"));
        if (first != nullptr) {
            diagram->SetActiveChild(first);
            diagram->GetMultiSelection() = {first};
        }
        // RemoveNodesOfType returns how many nodes it removed; the result must be positive exactly
        // when a FILTER was present.
        EXPECT_EQ(diagram->RemoveNodesOfType(2001) > 0, first != nullptr) << c.rung;
        EXPECT_EQ(BranchTreeText(diagram->GetRoot()), QString::fromLatin1(c.left)) << c.rung;
        // CheckLadderGraph throws when the graph breaks its rules, so a throw fails the case.
        EXPECT_NO_THROW(CheckLadderGraph(*diagram)) << c.rung;
        EXPECT_EQ(diagram->GetActiveChild(), nullptr) << c.rung;
        EXPECT_TRUE(diagram->GetMultiSelection().empty()) << c.rung;
    }
}

TEST(LadderDiagram, SetScaleReachesRailsAndNodes) {
    auto diagram = RungBuilder::Build(QStringLiteral("LD(X0)"));
    // With SetScale(1.5, 2.0), the diagram's own x scale stays 1.0, the right rail gets y scale
    // 2.0 and every node gets x scale 1.5.
    diagram->SetScale(1.5, 2.0);
    EXPECT_EQ(diagram->GetXScale(), 1.0);
    EXPECT_EQ(diagram->GetRightRail().GetYScale(), 2.0);
    for (const CLadderNode* node : diagram->GetNodes())
        EXPECT_EQ(node->GetXScale(), 1.5);
}

} // namespace
