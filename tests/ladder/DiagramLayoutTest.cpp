/*
 * Tests how the project's ladder diagram model lays out rungs built from their text form by
 * RungBuilder, drawing through a device context whose fixed text measurer makes every width depend
 * only on character counts. Each test builds and lays out a rung through the fixture, then
 * compares the rectangles and connection points of rails, junctions, wires, elements and link
 * nodes with exact numbers. ExpectChained checks the wiring rule that every laid-out rung must
 * keep. The last two tests write rungs through DiagramStream and read them back, with extra
 * junction runs or random link changes. They check that each graph Load accepts lies inside its
 * diagram, at the height LaidOutHeight gives before layout.
 */
#include "CatalogLadderProject.h"
#include "DiagramBounds.h"
#include "DiagramStreamUtil.h"
#include "RungBuilder.h"
#include "VariedRungs.h"
#include "ladder/CLadderDiagram.h"
#include "ladder/CLadderDiagramModel.h"
#include "ladder/DiagramStream.h"
#include "ladder/NodeTypeIds.h"
#include "platform/ArchiveException.h"
#include "platform/DeviceContext.h"
#include "platform/TextMeasurerFixed.h"
#include "tests/resources/QStringPrinter.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace {

// Operand texts measure two units a character plus 10; "X0" keeps an element's margins at 10.
class DiagramLayout : public testing::Test {
protected:
    // Builds the rung from its text form and lays it out once; the caller owns the returned
    // diagram.
    std::unique_ptr<CLadderDiagram> Laid(const QString& rung) {
        auto diagram = RungBuilder::Build(rung);
        Layout(*diagram);
        return diagram;
    }
    // The assertion makes sure the diagram uses the project's ladder model. On failure only this
    // helper returns, so the layout is skipped and the test carries on.
    void Layout(CLadderDiagram& diagram) {
        ASSERT_EQ(diagram.GetModel(), &project.host.models.GetLadderDiagramModel());
        diagram.GetModel()->Layout(&diagram, &dc);
    }
    // Finds the element carrying this operand text; when none has it, a failure is recorded and
    // null comes back.
    CLadderNode* Element(CLadderDiagram& diagram, const char* operand) {
        CLadderNode* node = RungBuilder::ElementOf(diagram, QString::fromLatin1(operand));
        EXPECT_NE(node, nullptr) << operand;
        return node;
    }
    // Counts the link nodes in the node list; tests use it to see how many a layout created or
    // kept.
    static int LinkNodes(const CLadderDiagram& diagram) {
        int count = 0;
        for (const CLadderNode* node : diagram.GetNodes())
            count += node->GetNodeTypeId() == NodeTypeId::LinkNode ? 1 : 0;
        return count;
    }
    // An operand text that gives a contact margins of m on both sides.
    static QString Margins(int m) { return QString(m + 15, u'A'); }

    // Supplies the ladder diagram model and the node types; tests add and remove types and models
    // on it between layouts.
    CatalogLadderProject project;
    // Must be declared before dc, because members are built in declaration order and dc is built
    // with a reference to it.
    TextMeasurerFixed measurer{2, 16};
    CDC dc{nullptr, measurer};
};

// Every element and wire starts where the junction on its left ends, and its cell sits on that wire.
void ExpectChained(CLadderDiagram& diagram) {
    // Junctions and link nodes are skipped: they are the joints the chained nodes hang between.
    for (CLadderNode* node : diagram.GetNodes()) {
        if (node->IsJunction() || node->GetNodeTypeId() == NodeTypeId::LinkNode)
            continue;
        // Point 0 is a node's left connection and point 1 its right; the layout rectangle begins
        // one left margin before point 0.
        const CPoint left = node->GetPoint(0);
        EXPECT_EQ(left, node->GetLeft()->GetPoint(1)) << node->GetNodeTypeId();
        EXPECT_EQ(node->GetRight()->GetPoint(0), node->GetPoint(1)) << node->GetNodeTypeId();
        EXPECT_EQ(node->GetLayoutRect().left, left.x - node->GetLeftMargin()) << node->GetNodeTypeId();
    }
}

TEST_F(DiagramLayout, TheRightRailStandsAt500UnlessTheLadderReachesPast480) {
    // Each case gives a rung, where the junction before the right rail ends, and where the rail
    // stands. An end at 480 still leaves the rail at 500, while ends at 490 and 600 move the rail
    // to those points.
    const struct {
        QString rung;
        int lastJunctionEnd, railX;
    } cases[] = {
        {QStringLiteral("LD(X0) LD(X1) LD(X2) LD(X3) LD(X4) LD(X5)"), 460, 500},
        {QStringLiteral("LD(X0) LD(X1) LD(X2) LD(X3) LD(X4) LD(%1)").arg(Margins(31)), 480, 500},
        {QStringLiteral("LD(X0) LD(X1) LD(X2) LD(X3) LD(X4) LD(%1)").arg(Margins(36)), 490, 490},
        {QStringLiteral("LD(X0) LD(X1) LD(X2) LD(X3) LD(X4) LD(X5) LD(X6) LD(X7)"), 600, 600},
    };
    for (const auto& c : cases) {
        auto diagram = Laid(c.rung);
        CLadderNode& rail = diagram->GetRightRail();
        // The right rail's only left neighbour here is the rung's last junction.
        CLadderNode* last = rail.GetLeft();
        EXPECT_EQ(last->GetPoint(1).x, c.lastJunctionEnd) << c.rung.toStdString();
        // For these one-line rungs the rail is 10 wide and 60 tall, with its connection at
        // mid-height, 30.
        EXPECT_EQ(rail.GetLayoutRect(), CRect(c.railX, 0, c.railX + 10, 60)) << c.rung.toStdString();
        EXPECT_EQ(rail.GetPoint(0), CPoint(c.railX, 30)) << c.rung.toStdString();
        // Contacts only: the last junction reaches 500 when it ends before.
        EXPECT_EQ(last->GetLayoutRect().right, std::max(500, c.lastJunctionEnd)) << c.rung.toStdString();
        // The diagram spans from 0 to the right rail's far edge.
        EXPECT_EQ(diagram->GetLayoutRect(), CRect(0, 0, c.railX + 10, 60)) << c.rung.toStdString();
        ExpectChained(*diagram);
    }
}

// An empty rung has no root; one wire joins the rails, from 10 to 500. The rails and the diagram
// are 75 tall here, not the 60 of a contact rung.
TEST_F(DiagramLayout, AnEmptyRungReachesTheRailAt500) {
    auto diagram = Laid(QString());
    EXPECT_EQ(diagram->GetRoot(), nullptr);
    EXPECT_EQ(diagram->GetLeftRail().GetLayoutRect(), CRect(0, 0, 10, 75));
    EXPECT_EQ(diagram->GetLeftRail().GetRight()->GetLayoutRect(), CRect(10, 20, 500, 40));
    EXPECT_EQ(diagram->GetRightRail().GetLayoutRect(), CRect(500, 0, 510, 75));
    EXPECT_EQ(diagram->GetLayoutRect(), CRect(0, 0, 510, 75));
}

TEST_F(DiagramLayout, AFinalCoilIsRightAlignedAtTheRail) {
    auto diagram = Laid(QStringLiteral("LD(X0) OUT(Y0)"));
    CLadderNode* coil = Element(*diagram, "Y0");
    // With "X0" margins of 10 the contact is 60 wide, from 30 to 90, with its points at 40 and 80.
    EXPECT_EQ(Element(*diagram, "X0")->GetLayoutRect(), CRect(30, 0, 90, 60));
    EXPECT_EQ(coil->GetLeft()->GetLayoutRect(), CRect(80, 20, 420, 40)); // stretched up to the coil
    // The coil's right edge sits at 480, so its right wire runs the last 20 units to the rail at
    // 500.
    EXPECT_EQ(coil->GetLayoutRect(), CRect(410, 0, 480, 60));
    EXPECT_EQ(coil->GetRight()->GetPoint(1), CPoint(500, 30));
    EXPECT_EQ(diagram->GetRightRail().GetPoint(0), CPoint(500, 30));
    ExpectChained(*diagram);
}

// Each path of the parallel ends in an output, so both end at the rail with their right edges
// aligned.
TEST_F(DiagramLayout, TwoCoilsInParallelEndTogetherWithoutARightLinkNode) {
    auto diagram = Laid(QStringLiteral("LD(X0) [OUT(Y0) | LD(X1) SET(M0)]"));
    CLadderNode* out = Element(*diagram, "Y0");
    CLadderNode* set = Element(*diagram, "M0");
    EXPECT_EQ(out->GetRight()->GetPoint(1).x, 500);
    EXPECT_EQ(set->GetRight()->GetPoint(1).x, 500);
    EXPECT_EQ(out->GetLayoutRect().right, set->GetLayoutRect().right);
    // The second path's wire lies 30 below the bottom of the first path.
    EXPECT_EQ(set->GetPoint(0).y, out->GetLayoutRect().bottom + 30);
    // The single link node is the one at the split; ending in coils leaves no merge to link.
    EXPECT_EQ(LinkNodes(*diagram), 1);
    ExpectChained(*diagram);

    // Without outputs both ends are linked.
    EXPECT_EQ(LinkNodes(*Laid(QStringLiteral("LD(X0) [LD(X1) | LD(X2) LD(X3)]"))), 2);
}

// The "-" path is one EmptyWire between two junctions; the loop keeps the last such node found.
TEST_F(DiagramLayout, AnEmptyPathSpansFromItsSplitToItsMerge) {
    auto diagram = Laid(QStringLiteral("LD(X0) [LD(X1) LD(X2) | -] OUT(Y0)"));
    CLadderNode* wire = nullptr;
    for (CLadderNode* node : diagram->GetNodes())
        wire = node->GetNodeTypeId() == NodeTypeId::EmptyWire ? node : wire;
    ASSERT_NE(wire, nullptr);
    CLadderNode* start = wire->GetLeft();
    CLadderNode* end = wire->GetRight();
    CLadderNode* split = start->GetLeft();
    CLadderNode* merge = end->GetRight();
    // The wire must reach from the split's right point to the merge's left point. The merge lines
    // up with the end of the longer path, after X2.
    EXPECT_EQ(wire->GetLayoutRect().left, split->GetPoint(1).x);
    EXPECT_EQ(wire->GetLayoutRect().right, merge->GetPoint(0).x);
    EXPECT_EQ(merge->GetPoint(0).x, Element(*diagram, "X2")->GetRight()->GetPoint(1).x);
    // The wire is 20 tall and its junctions are 0 wide.
    EXPECT_EQ(wire->GetLayoutRect().Height(), 20);
    EXPECT_EQ(start->GetLayoutRect().Width(), 0);
    EXPECT_EQ(end->GetLayoutRect().Width(), 0);
}

// Checks that all structural nodes come before the elements in the list, and in what order the
// elements appear.
TEST_F(DiagramLayout, ElementsEndInReadingOrderAndLinkNodesAreRenewedEachPass) {
    auto diagram = Laid(QStringLiteral("[LD(X0) LD(X1) | LD(X2)] OUT(Y0) [LD(X3)|LD(X4)]"));
    QStringList order;
    bool elementsBegan = false;
    for (const CLadderNode* node : diagram->GetNodes()) {
        const bool element = NodeTypeId::IsInstruction(node->GetNodeTypeId());
        EXPECT_TRUE(element || !elementsBegan) << "structural nodes stay in front";
        elementsBegan = elementsBegan || element;
        if (element)
            order.append(node->GetOperands().GetHead()->GetText());
    }
    // The expected order lists X2 and X4, from the second paths, after X3.
    EXPECT_EQ(order.join(u' '), QStringLiteral("X0 X1 Y0 X3 X2 X4"));
    EXPECT_EQ(LinkNodes(*diagram), 4);

    // A second layout must replace the link nodes, not add to them, and give the same rectangle.
    const CRect first = diagram->GetLayoutRect();
    Layout(*diagram);
    EXPECT_EQ(LinkNodes(*diagram), 4);
    EXPECT_EQ(diagram->GetLayoutRect(), first);
}

TEST_F(DiagramLayout, AnElementWhoseTypeLeftIsPlacedAndTheRestFollows) {
    // Registers type 2001, so "#2001(D0)" is laid out through that type first; boxWidth keeps its
    // width.
    project.AddNodeType(2001, QStringLiteral("FILTER"), 2, {{1, QString()}});
    auto diagram = Laid(QStringLiteral("LD(X0) #2001(D0) LD(X1)"));
    const int boxWidth = RungBuilder::ElementOf(*diagram, QStringLiteral("D0"))->GetLayoutRect().Width();

    // With only the type removed, the element gets margins of 10 and a width unlike the one it had
    // as a box.
    project.NodeTypes().RemoveByID(2001);
    Layout(*diagram);
    CLadderNode* gone = Element(*diagram, "D0");
    EXPECT_EQ(gone->GetLeftMargin(), 10); // no longer measured as a box
    EXPECT_EQ(gone->GetLayoutRect().Width(), 10 + 225 + 10);
    EXPECT_NE(gone->GetLayoutRect().Width(), boxWidth);
    ExpectChained(*diagram);

    // Its model gone too, it is laid out as the unknown element, like a contact.
    project.host.models.RemoveModel(2001);
    // Points are reset so the next layout cannot reuse positions left by the earlier ones.
    for (CLadderNode* node : diagram->GetNodes()) {
        node->SetPoint(0, CPoint());
        node->SetPoint(1, CPoint());
    }
    Layout(*diagram);
    const CPoint left = gone->GetPoint(0);
    // Like the "X0" contact: 60 wide, from 10 before the left point, with the right point 40 after
    // it.
    EXPECT_EQ(gone->GetLayoutRect(), CRect(left.x - 10, 0, left.x + 50, 60));
    EXPECT_EQ(gone->GetPoint(1), CPoint(left.x + 40, 30));
    ExpectChained(*diagram);
}

// Rungs as another program may write them, with runs of junctions in series before and after them, read back
// through the diagram stream's checks: each lies inside its diagram, is as tall as its shape says before any
// layout, and looks as the same rung without the runs.
TEST_F(DiagramLayout, RunsOfJunctionsAtTheEndsOfARungDrawAsOneJunction) {
    // Fixed rungs cover empty, single-element, wide-operand and parallel shapes; 40 rungs from
    // VariedRungs with seed 3 follow.
    QStringList rungs = {QString(),
                         QStringLiteral("LDI(X2)"),
                         QStringLiteral("ADD(D0,K1,D3)"),
                         QStringLiteral("LD(%1) OUT(Y0)").arg(Margins(40)),
                         QStringLiteral("[LD(X0)|LD(X1)] OUT(Y0)"),
                         QStringLiteral("LD(X0) [OUT(Y0)|LD(X1) SET(M0)]"),
                         QStringLiteral("[LD(X0)|LDI(X1) LD(X2)]")};
    VariedRungs random(3);
    for (int i = 0; i < 40; ++i)
        rungs << random.Rung();
    const CLadderDiagramModel& model = project.host.models.GetLadderDiagramModel();
    using Placed = std::vector<std::pair<int, CRect>>;
    // Lists each instruction's type id and rectangle in list order, so two diagrams can be
    // compared element by element.
    const auto elements = [](const CLadderDiagram& diagram) {
        Placed placed;
        for (const CLadderNode* node : diagram.GetNodes())
            if (NodeTypeId::IsInstruction(node->GetNodeTypeId()))
                placed.emplace_back(node->GetNodeTypeId(), node->GetLayoutRect());
        return placed;
    };
    // Pairs of extra junctions before and after the rung; {0, 0} checks a plain round trip through
    // the stream.
    const std::pair<int, int> runs[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {0, 2}, {1, 1}, {3, 2}};
    for (const QString& rung : rungs) {
        const auto plain = Laid(rung);
        for (const auto& [before, after] : runs) {
            SCOPED_TRACE(QStringLiteral("%1 more junctions before and %2 after \"%3\"")
                             .arg(before)
                             .arg(after)
                             .arg(rung)
                             .toStdString());
            auto written = RungBuilder::Build(rung);
            RungBuilder::AddJunctionRuns(*written, before, after);
            CLadderDiagram read;
            DiagramStream::Load(read, DiagramStream::Store(*written));
            // The height is taken before layout, so it must come from the graph's shape alone.
            const int height = model.LaidOutHeight(read);
            Layout(read);
            EXPECT_EQ(NodesOutsideTheirDiagram(read), "");
            EXPECT_EQ(height, read.GetLayoutRect().Height());
            // The read diagram must match the plain rung laid out without the runs.
            EXPECT_EQ(read.GetLayoutRect(), plain->GetLayoutRect());
            EXPECT_EQ(read.GetRightRail().GetLayoutRect(), plain->GetRightRail().GetLayoutRect());
            EXPECT_EQ(elements(read), elements(*plain));
        }
    }
}

// The links of a graph, each as "from>to" with the nodes named by their place in the list ("L" and "R" the rails).
QString Links(CLadderDiagram& diagram) {
    // The map is keyed by pointer, so links come out in pointer order. Numbers start at 0 because
    // the left rail is already in the map when the first node is named.
    std::map<const CLadderNode*, QString> names{{&diagram.GetLeftRail(), QStringLiteral("L")}};
    for (const CLadderNode* node : diagram.GetNodes())
        names.emplace(node, QString::number(names.size() - 1));
    names.emplace(&diagram.GetRightRail(), QStringLiteral("R"));
    QStringList links;
    for (const auto& [node, name] : names)
        for (const CLadderNode* right : node->GetRightNeighbours())
            links << name + u'>' + names[right];
    return links.join(u' ');
}

// Rungs whose links another program or a damaged file changed at random (a link added, one end of a link moved, a
// junction put into a link): every graph that the read check accepts is laid out inside its diagram, as tall as
// its shape says before any layout.
TEST_F(DiagramLayout, EveryGraphTheReadCheckAcceptsLiesInsideItsDiagramAtTheHeightOfItsShape) {
    // Fixed seeds make every run change the same rungs in the same way.
    VariedRungs rungs(17);
    std::mt19937 random(11);
    const auto pick = [&random](std::size_t below) {
        return std::uniform_int_distribution<std::size_t>(0, below - 1)(random);
    };
    const CLadderDiagramModel& model = project.host.models.GetLadderDiagramModel();
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        auto written = RungBuilder::Build(rungs.Rung());
        // Each rung gets one or two changes.
        for (std::size_t changes = 1 + pick(2); changes > 0; --changes) {
            // Only links leaving the left rail or a junction are changed, and they may only lead
            // to a junction or the right rail.
            std::vector<CLadderNode*> froms{&written->GetLeftRail()};
            std::vector<CLadderNode*> tos{&written->GetRightRail()};
            std::vector<std::pair<CLadderNode*, std::size_t>> links;
            for (CLadderNode* node : written->GetNodes()) {
                if (node->IsJunction()) {
                    froms.push_back(node);
                    tos.push_back(node);
                }
            }
            for (CLadderNode* node : froms)
                for (std::size_t at = 0; at < node->GetRightNeighbours().size(); ++at)
                    links.emplace_back(node, at);
            auto [from, at] = links[pick(links.size())];
            CLadderNode* to = from->GetRightNeighbours()[at];
            switch (pick(3)) {
            // Adds a second link from the same node to a random target, with both neighbour lists
            // updated.
            case 0:
                to = tos[pick(tos.size())];
                from->GetRightNeighbours().push_back(to);
                to->GetLeftNeighbours().push_back(from);
                break;
            // Moves the link's right end: the old target drops from as a left neighbour and the
            // new one gains it.
            case 1: {
                CLadderNode* moved = tos[pick(tos.size())];
                from->GetRightNeighbours()[at] = moved;
                to->GetLeftNeighbours().erase(std::ranges::find(to->GetLeftNeighbours(), from));
                moved->GetLeftNeighbours().push_back(from);
                break;
            }
            // Splits the link with a new junction appended to the node list, rewiring both sides
            // through it.
            default: {
                CLadderNode* added = written->GetNodes().AddTail(std::make_unique<CLadderNode>(NodeTypeId::Junction));
                from->GetRightNeighbours()[at] = added;
                std::ranges::replace(to->GetLeftNeighbours(), from, added);
                added->GetLeftNeighbours().push_back(from);
                added->GetRightNeighbours().push_back(to);
                break;
            }
            }
        }
        CLadderDiagram read;
        try {
            // StoreUnchecked writes whatever graph was made; a CArchiveException from Load means
            // the read check rejected it, and that graph is skipped.
            DiagramStream::Load(read, DiagramStream::StoreUnchecked(*written));
        } catch (const CArchiveException&) {
            continue;
        }
        ++accepted;
        const int height = model.LaidOutHeight(read);
        Layout(read);
        // Stops at the first failing graph and prints its links so the case can be rebuilt.
        ASSERT_EQ(NodesOutsideTheirDiagram(read), "") << Links(read).toStdString();
        ASSERT_EQ(height, read.GetLayoutRect().Height()) << Links(read).toStdString();
    }
    // At least 1000 of the 20000 graphs must pass, so the checks are not run on too few graphs.
    EXPECT_GT(accepted, 1000) << "the changed graphs hardly ever pass the check";
}

} // namespace
