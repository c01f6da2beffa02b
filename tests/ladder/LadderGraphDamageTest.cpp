/*
 * Tests that the diagram reader refuses damaged streams and that the writer refuses diagrams the
 * reader would refuse. Most cases edit the hex text of a known fixture, build invalid graphs by
 * hand and store them unchecked, cut fixtures short or inflate node counts. Each refusal must
 * throw an archive error whose message contains a given fragment and leave the diagram with no
 * nodes, no root and unlinked rails. A depth suite stores, rereads, lays out and draws a rung
 * nested 9000 levels deep, to show that reading and layout do not exhaust the stack.
 */
#include "BranchTreeText.h"
#include "DiagramFixtures.h"
#include "DiagramStreamUtil.h"
#include "NestedRung.h"
#include "NodeTypeProject.h"
#include "RenderCanvas.h"
#include "RungBuilder.h"
#include "ladder/CLadderDiagram.h"
#include "ladder/CMyException.h"
#include "ladder/NodeTypeIds.h"
#include "platform/ArchiveException.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The contact-and-coil fixture with one record of its hex text replaced.
QByteArray Damaged(const char* record, const char* replacement) {
    // toHex gives lower-case text, so records and replacements must be written in lower case to
    // match.
    QByteArray hex = DiagramFixtures::ContactAndCoil().bytes.toHex();
    // Requiring one match keeps the damage to a single record, since replace changes every
    // occurrence.
    EXPECT_EQ(hex.count(record), 1) << record;
    return QByteArray::fromHex(hex.replace(record, replacement));
}

// The refusal: an archive error, and a diagram left empty for whatever uses it next.
void ExpectRefused(const QByteArray& bytes, const QString& reason = {}) {
    CLadderDiagram diagram;
    try {
        // Reaching the next line means the load succeeded, which counts as a failure.
        DiagramStream::Load(diagram, bytes);
        ADD_FAILURE() << "read without error";
    } catch (const CArchiveException& error) {
        EXPECT_TRUE(error.Message().contains(reason)) << error.Message().toStdString();
    }
    // Whatever the refusal, the diagram is left empty, with no root and with rails that link to
    // nothing.
    EXPECT_TRUE(diagram.GetNodes().IsEmpty());
    EXPECT_EQ(diagram.GetRoot(), nullptr);
    EXPECT_TRUE(diagram.GetLeftRail().GetRightNeighbours().empty());
    EXPECT_TRUE(diagram.GetRightRail().GetLeftNeighbours().empty());
}

// name becomes the test's suffix, record is the hex text replaced, replacement is its substitute,
// and reason is the fragment the message must contain.
struct DamageCase {
    const char* name;
    const char* record;
    const char* replacement;
    const char* reason;
};

class LadderGraphDamage : public testing::TestWithParam<DamageCase> {};

TEST_P(LadderGraphDamage, IsRefused) {
    const DamageCase& damage = GetParam();
    // Each instance damages one record and expects its reason in the refusal.
    ExpectRefused(Damaged(damage.record, damage.replacement), QString::fromUtf8(damage.reason));
}

// Records of the fixture: J0 "e80300000000 0100feff 01000300", J2 "e80302000000 01000400 0100ffff",
// LD "010003000000 01000000 01000100", the left rail "eb03feff0000 0000 01000000".
INSTANTIATE_TEST_SUITE_P(
    Streams, LadderGraphDamage,
    testing::Values(
        DamageCase{"index_past_the_end", "e803000000000100feff01000300", "e803000000000100feff01000900", "neighbour 9"},
        DamageCase{"huge_index_list", "e803000000000100feff", "e80300000000ffffffffff7f", ""},
        // Serial indexes are 32 bits in the stream, but no position or rail index exceeds 16.
        DamageCase{"serial_index_past_16_bits", "0100030000000100000001000100", "0100030001000100000001000100",
                   "serial index 65539"},
        DamageCase{"lists_disagree", "0100030000000100000001000100", "0100030000000100010001000100", "agree"},
        DamageCase{"element_with_two_left_junctions", "0100030000000100000001000100",
                   "01000300000002000000000001000100", "exactly one junction"},
        DamageCase{"element_beside_an_element", "e803010000000100030001000400", "0c00010000000100030001000400",
                   "exactly one junction"},
        DamageCase{"junction_leading_nowhere", "e80302000000010004000100ffff", "e80302000000010004000000",
                   "lacks a neighbour"},
        DamageCase{"rail_of_another_type", "eb03feff0000000001000000", "ec03feff0000000001000000", "rails"},
        DamageCase{"branch_in_the_node_list", "e803010000000100030001000400", "ed03010000000100030001000400",
                   "rail or branch"},
        DamageCase{"text_box_as_a_node", "0b00434c61646465724e6f6465", "0800435465787442", ""}),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST(LadderGraphDamage, ACycleIsRefused) {
    // J2 leads back to J0 as well as to the rail: J0 then waits for J2, which waits for J0.
    QByteArray hex = DiagramFixtures::ContactAndCoil().bytes.toHex();
    hex.replace("e803000000000100feff", "e803000000000200feff0200");
    hex.replace("e80302000000010004000100ffff", "e803020000000100040002000000ffff");
    // The two replacements together create the loop that the comment above describes.
    ExpectRefused(QByteArray::fromHex(hex), QStringLiteral("cannot be reached"));
}

TEST(LadderGraphDamage, EveryTruncationIsRefused) {
    for (const DiagramFixture& fixture : DiagramFixtures::All()) {
        // Every prefix, from empty up to one byte short of the whole, must be refused.
        for (qsizetype size = 0; size < fixture.bytes.size(); ++size) {
            // The trace names the fixture and the length at which it was cut.
            SCOPED_TRACE(testing::Message() << fixture.name << " cut to " << size);
            ExpectRefused(fixture.bytes.left(size));
        }
    }
}

TEST(LadderGraphDamage, AHugeNodeCountIsRefusedBeforeAnythingIsMade) {
    // The trailing zero bytes give the reader data to go on, so the refusal follows from the count
    // itself.
    ExpectRefused(QByteArray::fromHex("ffffffffff7f") + QByteArray(64, '\0'));
}

TEST(LadderGraphDamage, MoreNodesThanTheIndexesCanNameAreRefused) {
    const QByteArray count = QByteArray::fromHex("ffffffff0000"); // 65535
    // 16 zero bytes follow for each declared node, and the message must name the 65534 limit.
    ExpectRefused(count + QByteArray(65535 * 16, '\0'), QStringLiteral("65534"));
}

TEST(LadderGraphDamage, ANodeStoredTwiceIsRefused) {
    const QByteArray j0 = QByteArray::fromHex("ffff00000b00434c61646465724e6f6465"
                                              "e80300000000"
                                              "0100feff"
                                              "0100ffff"
                                              "0000");
    const QByteArray rails = QByteArray::fromHex("eb03feff0000000001000000"
                                                 "0000"
                                                 "ec03ffff0000010000000000"
                                                 "0000");
    // Two node records are followed by the rail records; the reader must notice that the same node
    // appears twice.
    ExpectRefused(QByteArray::fromHex("0200") + j0 + QByteArray::fromHex("0200") + rails, QStringLiteral("twice"));
}

TEST(LadderGraphDamage, UnlinkedRailsAreRefused) {
    // Rails with no neighbours and no nodes between them make no rung.
    ExpectRefused(QByteArray::fromHex("0000"
                                      "eb03feff0000000000000000"
                                      "ec03ffff0000000000000000"),
                  QStringLiteral("rails"));
}

TEST(LadderGraphDamage, AGraphThatDoesNotReduceIsRefused) {
    auto diagram = RungBuilder::Build(QStringLiteral("LD(X0) LD(X1)"));
    // The nodes found from the tail by two steps left.
    CLadderNode* second = diagram->GetNodes().GetTail()->GetLeft()->GetLeft();
    CLadderNode* between = second->GetLeft();
    CLadderNode* wedge = diagram->GetNodes().AddTail(std::make_unique<CLadderNode>(NodeTypeId::Junction));
    // Both neighbour lists are rewired, so between leads to the new junction wedge and wedge leads
    // to second.
    between->GetRightNeighbours() = {wedge};
    wedge->GetLeftNeighbours() = {between};
    wedge->GetRightNeighbours() = {second};
    second->GetLeftNeighbours() = {wedge};
    // StoreUnchecked writes the graph without checks, so the reader meets it as it is.
    ExpectRefused(DiagramStream::StoreUnchecked(*diagram), QStringLiteral("does not reduce"));
    // Nor is it written: storing runs the reader's checks first.
    try {
        DiagramStream::Store(*diagram);
        ADD_FAILURE() << "stored";
    } catch (const CArchiveException& error) {
        // The writer throws the same exception type, with the Refused cause.
        EXPECT_EQ(error.GetCause(), CArchiveException::Cause::Refused);
        EXPECT_TRUE(error.Message().contains(QStringLiteral("does not reduce"))) << error.Message().toStdString();
    }
}

// Links that no series or parallel branch accounts for, which the layout has no place for.
TEST(LadderGraphDamage, LinksBesideTheBranchesAreRefused) {
    const auto link = [](CLadderNode* left, CLadderNode* right) {
        // Appends in both directions, so each link stays consistent in both neighbour lists.
        left->GetRightNeighbours().push_back(right);
        right->GetLeftNeighbours().push_back(left);
    };
    const struct {
        const char* what;
        const char* rung;
        std::function<void(CLadderDiagram&)> change;
    } cases[] = {
        {"a second junction between the rails", "",
         [&](CLadderDiagram& diagram) {
             // In the empty rung, a new junction runs straight from rail to rail.
             CLadderNode* junction = diagram.GetNodes().AddTail(std::make_unique<CLadderNode>(NodeTypeId::Junction));
             link(&diagram.GetLeftRail(), junction);
             link(junction, &diagram.GetRightRail());
         }},
        {"a wire beside an element", "LD(X0)",
         [&](CLadderDiagram& diagram) {
             const CLadderNode* contact = RungBuilder::ElementOf(diagram, QStringLiteral("X0"));
             // A direct link from the contact's left junction to its right one, beside the
             // contact.
             link(contact->GetLeft(), contact->GetRight());
         }},
        {"a second link from the left rail into the rung", "LD(X0) LD(X1)",
         [&](CLadderDiagram& diagram) {
             // A link from the left rail straight to the junction before X1.
             link(&diagram.GetLeftRail(), RungBuilder::ElementOf(diagram, QStringLiteral("X1"))->GetLeft());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto diagram = RungBuilder::Build(QString::fromLatin1(c.rung));
        c.change(*diagram);
        ExpectRefused(DiagramStream::StoreUnchecked(*diagram), QStringLiteral("links outside"));
    }
}

TEST(LadderGraphDamage, APasteOfAnInstructionTheProjectLacksLeavesTheDiagramEmpty) {
    NodeTypeProject project;
    // The project knows 2001 while the rung is built and stored.
    project.AddUserInst(2001, QStringLiteral("FILTER"), 2);
    auto diagram = RungBuilder::Build(QStringLiteral("LD(X0) #2001(D0,D1) OUT(Y0)"));
    const QByteArray clipboard = DiagramStream::Store(*diagram);
    project.RemoveNodeType(2001);
    // Reading a node type the project no longer has throws CMyException, not an archive error, and
    // still leaves the diagram empty.
    EXPECT_THROW(DiagramStream::Load(*diagram, clipboard), CMyException);
    EXPECT_TRUE(diagram->GetNodes().IsEmpty());
    EXPECT_EQ(diagram->GetRoot(), nullptr);
}

TEST(LadderGraphDamage, WritingMoreNodesThanTheIndexesCanNameIsRefused) {
    CLadderDiagram diagram;
    // kMaxNodes + 1 junctions, one more than the writer accepts.
    for (qsizetype i = 0; i <= CLadderDiagram::kMaxNodes; ++i)
        diagram.GetNodes().AddTail(std::make_unique<CLadderNode>(NodeTypeId::Junction));
    // Returns an empty string when Store does not throw, which makes the contains checks below
    // fail.
    const auto refusal = [&diagram]() -> QString {
        try {
            DiagramStream::Store(diagram);
        } catch (const CArchiveException& error) {
            EXPECT_EQ(error.GetCause(), CArchiveException::Cause::Refused);
            return error.Message();
        }
        return {};
    };
    EXPECT_TRUE(refusal().contains(QStringLiteral("65534")));
    // One node fewer passes the count; these unlinked junctions are then refused for their graph.
    diagram.GetNodes().DeleteAt(diagram.GetNodes().begin());
    EXPECT_TRUE(refusal().contains(QStringLiteral("rails"))) << refusal().toStdString();
}

} // namespace

TEST(LadderGraphDepth, TheDeepestStorableNestingReadsWithoutExhaustingTheStack) {
    // Seven nodes a level: 9000 levels come close to the 65534 nodes a diagram can store.
    auto built = NestedRung(9000);
    // ASSERT stops the test before Store if the nesting already exceeds the node limit.
    ASSERT_LE(built->GetNodes().GetCount(), CLadderDiagram::kMaxNodes);
    const QByteArray stored = DiagramStream::Store(*built);
    auto reread = DiagramStream::Loaded(stored);
    ASSERT_NE(reread->GetRoot(), nullptr);
    EXPECT_EQ(reread->GetRoot()->GetNodeTypeId(), NodeTypeId::SeriesBranch);
    // Storing what was read must reproduce the original bytes exactly.
    EXPECT_EQ(DiagramStream::Store(*reread), stored);
}

TEST(LadderGraphDepth, TheDeepestStorableNestingLaysOutAndDrawsWithoutExhaustingTheStack) {
    NodeTypeProject project;
    // The node models are built from the configured type table, so layout and drawing know each
    // node type.
    project.host.models.BuildNodeModels(GetProjectManager()->GetConfigCollection().LadderNodeTypeTable);
    constexpr int levels = 9000;
    auto diagram = DiagramStream::Loaded(DiagramStream::Store(*NestedRung(levels)));
    const qsizetype nodes = diagram->GetNodes().GetCount();
    RenderCanvas canvas(200, 200);
    diagram->GetModel()->Layout(diagram.get(), &canvas.Dc());
    // Each level's second path lies below everything nested in its first: 60 more a level.
    EXPECT_EQ(diagram->GetLayoutRect().Height(), 60 * (levels + 1));
    EXPECT_EQ(diagram->GetRightRail().GetLayoutRect().bottom, 60 * (levels + 1));
    // Layout adds two link nodes for each of the 9000 parallels, 18000 in all.
    EXPECT_EQ(diagram->GetNodes().GetCount(), nodes + 2 * levels); // two link nodes a parallel
    diagram->GetModel()->Draw(diagram.get(), &canvas.Dc());
    // At least one black pixel shows that drawing reached the canvas.
    EXPECT_TRUE(RenderCanvas::HasColor(canvas.Finish(), CRect(0, 0, 200, 200), RGB(0, 0, 0)));
}

TEST(LadderGraphDepth, NestedRungIsTheRungText) {
    // Each level is a contact in series with a parallel of the level below and a single contact.
    EXPECT_EQ(BranchTreeText(DiagramStream::Loaded(DiagramStream::Store(*NestedRung(2)))->GetRoot()),
              QStringLiteral("LD [LD [LD|LD]|LD]"));
}
