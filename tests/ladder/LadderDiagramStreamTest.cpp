/*
 * Each diagram fixture is checked three ways. Loading its bytes must give its expected branch
 * tree, and storing must write the same bytes again. Every loaded node and operand box must point
 * back to its owner. Building the fixture's rung text must give the same tree, both before and
 * after a store and load. Separate tests cover neighbour order across a round trip, the empty
 * rung's stored form, and a link node appended to a loaded layout.
 */
#include "BranchTreeText.h"
#include "DiagramFixtures.h"
#include "DiagramStreamUtil.h"
#include "RungBuilder.h"
#include "ladder/CLadderDiagram.h"
#include "ladder/NodeTypeIds.h"

#include <gtest/gtest.h>

namespace {

class DiagramFixtureStream : public testing::TestWithParam<DiagramFixture> {};

TEST_P(DiagramFixtureStream, ReadsTheTreeAndWritesTheSameBytes) {
    const DiagramFixture& fixture = GetParam();
    auto diagram = DiagramStream::Loaded(fixture.bytes);
    EXPECT_EQ(BranchTreeText(diagram->GetRoot()), fixture.tree);
    // Both sides are compared as hex text, so the whole stored stream must match the fixture byte
    // for byte.
    EXPECT_EQ(DiagramStream::Store(*diagram).toHex(), fixture.bytes.toHex());
}

TEST_P(DiagramFixtureStream, ReadNodesBelongToTheDiagram) {
    auto diagram = DiagramStream::Loaded(GetParam().bytes);
    // Each node's parent must be the diagram itself, and each operand box's parent must be the
    // node that lists it; the left rail is checked on its own after the loop.
    for (const CLadderNode* node : diagram->GetNodes()) {
        EXPECT_EQ(node->GetParent(), diagram.get());
        for (const CTextBox* box : node->GetOperands())
            EXPECT_EQ(box->GetParent(), node);
    }
    EXPECT_EQ(diagram->GetLeftRail().GetParent(), diagram.get());
}

TEST_P(DiagramFixtureStream, TheRungTextBuildsTheSameTree) {
    const DiagramFixture& fixture = GetParam();
    auto built = RungBuilder::Build(fixture.tree);
    EXPECT_EQ(BranchTreeText(built->GetRoot()), fixture.tree);
    // The built diagram is stored and read back, so the tree must survive the writer and reader as
    // well as the builder.
    auto reread = DiagramStream::Loaded(DiagramStream::Store(*built));
    EXPECT_EQ(BranchTreeText(reread->GetRoot()), fixture.tree);
}

// Test names come from each fixture's name with every non-alphanumeric character turned into '_',
// because parameter names in gtest may hold only letters, digits and underscores; "contact and
// coil" would become "contact_and_coil".
INSTANTIATE_TEST_SUITE_P(Fixtures, DiagramFixtureStream, testing::ValuesIn(DiagramFixtures::All()),
                         [](const testing::TestParamInfo<DiagramFixture>& info) {
                             std::string name = info.param.name;
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

TEST(LadderDiagramStream, NeighbourOrderSurvivesARoundTrip) {
    // The parallel has three paths and the last is an empty wire, so the split junction has
    // several right neighbours whose order can differ.
    auto diagram = RungBuilder::Build(QStringLiteral("LD(X0) [LD(X1)|LDI(X2) LD(X3)|-] OUT(Y0)"));
    const QByteArray first = DiagramStream::Store(*diagram);
    auto reread = DiagramStream::Loaded(first);
    ASSERT_EQ(reread->GetNodes().GetCount(), diagram->GetNodes().GetCount());
    // Nodes are paired by their position in the list, and each right neighbour by its serial
    // index, so the order of neighbours must be kept, not just which ones they are.
    for (qsizetype i = 0; i < diagram->GetNodes().GetCount(); ++i) {
        const CLadderNode* before = diagram->GetNodes().GetAt(i);
        const CLadderNode* after = reread->GetNodes().GetAt(i);
        EXPECT_EQ(after->GetNodeTypeId(), before->GetNodeTypeId());
        ASSERT_EQ(after->GetRightNeighbours().size(), before->GetRightNeighbours().size());
        for (size_t r = 0; r < before->GetRightNeighbours().size(); ++r)
            EXPECT_EQ(after->GetRightNeighbours()[r]->GetSerialIndex(),
                      before->GetRightNeighbours()[r]->GetSerialIndex());
    }
    // A second store of the reread diagram must give the first stream exactly.
    EXPECT_EQ(DiagramStream::Store(*reread), first);
}

TEST(LadderDiagramStream, EmptyRungHasOneJunctionAndNoTree) {
    CLadderDiagram diagram;
    // After setup and a tree rebuild, the empty rung holds one junction and no tree root. Its
    // stored bytes equal the first fixture, so DiagramFixtures::All() must list the empty rung
    // first.
    diagram.InitEmptyRung();
    diagram.RebuildBranchTree();
    ASSERT_EQ(diagram.GetNodes().GetCount(), 1);
    EXPECT_EQ(diagram.GetRoot(), nullptr);
    EXPECT_EQ(DiagramStream::Store(diagram), DiagramFixtures::All().front().bytes);
}

TEST(LadderDiagramStream, LinkNodesOfALayoutAreKeptWithoutTakingPart) {
    auto diagram = DiagramStream::Loaded(DiagramFixtures::ContactAndCoil().bytes);
    // The link node is initialised and appended after loading. A count of 6 after the reread shows
    // it is written and read back beside the fixture's five nodes, yet the tree still reads as the
    // plain series rung.
    auto link = std::make_unique<CLadderNode>(NodeTypeId::LinkNode);
    link->Init();
    diagram->GetNodes().AddTail(std::move(link));
    const QByteArray stored = DiagramStream::Store(*diagram);
    auto reread = DiagramStream::Loaded(stored);
    EXPECT_EQ(reread->GetNodes().GetCount(), 6);
    EXPECT_EQ(BranchTreeText(reread->GetRoot()), QStringLiteral("LD(X0) OUT(Y0)"));
    // Removing the temporary link node must bring the stream back to the fixture's exact bytes.
    reread->RemoveTemporaryNodes();
    EXPECT_EQ(DiagramStream::Store(*reread), DiagramFixtures::ContactAndCoil().bytes);
}

} // namespace
