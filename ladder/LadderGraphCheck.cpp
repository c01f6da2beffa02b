/*
 * Validates a ladder diagram's neighbour graph in stages and throws CArchiveException with a
 * readable reason at the first failure. The stages are: the rail ends, each node's shape,
 * agreement of the left and right lists, reachability and reduction to one branch. Last, the link
 * count must equal the reduced links plus the junction runs to the rails. The two entry points
 * differ only in the exception cause and in deferring the branch tree after a read.
 */
#include "ladder/LadderGraphCheck.h"

#include "ladder/BranchTreeReduction.h"
#include "ladder/CLadderDiagram.h"
#include "ladder/NodeTypeIds.h"
#include "platform/ArchiveException.h"
#include "platform/ScratchVector.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using Cause = CArchiveException::Cause;

[[noreturn]] void Refuse(Cause cause, const QString& reason) {
    throw CArchiveException(cause, QStringLiteral("The ladder diagram is damaged: %1").arg(reason));
}

bool TakesNoPart(const CLadderNode& node) {
    return node.GetNodeTypeId() == NodeTypeId::LinkNode && node.GetLeftNeighbours().empty() &&
           node.GetRightNeighbours().empty();
}

bool IsRailOrBranchType(int typeId) {
    return typeId >= NodeTypeId::LeftRail && typeId <= NodeTypeId::ParallelBranch;
}

void CheckNode(const CLadderNode& node, qsizetype position, Cause cause) {
    const auto& left = node.GetLeftNeighbours();
    const auto& right = node.GetRightNeighbours();
    if (IsRailOrBranchType(node.GetNodeTypeId()))
        Refuse(cause,
               QStringLiteral("node %1 has the type %2 of a rail or branch").arg(position).arg(node.GetNodeTypeId()));
    if (node.IsJunction()) {
        if (left.empty() || right.empty())
            Refuse(cause, QStringLiteral("junction %1 lacks a neighbour on one side").arg(position));
        return;
    }
    // An element needs exactly one neighbour on each side, and both must be junctions; for
    // example, a contact wired straight to another contact fails here.
    if (left.size() != 1 || right.size() != 1 || !left.front()->IsJunction() || !right.front()->IsJunction())
        Refuse(cause, QStringLiteral("element %1 does not have exactly one junction on each side").arg(position));
}

// Every link A -> B must appear in A's right list and in B's left list, as often in both.
void CheckListsAgree(const std::vector<const CLadderNode*>& nodes, Cause cause) {
    using Link = std::pair<const CLadderNode*, const CLadderNode*>;
    // Each link is collected once from its source's right list and once from its target's left
    // list; after sorting, equal sequences mean the lists agree, duplicates included.
    ScratchVector<Link> fromRight;
    ScratchVector<Link> fromLeft;
    for (const CLadderNode* node : nodes) {
        for (const CLadderNode* right : node->GetRightNeighbours())
            fromRight->emplace_back(node, right);
        for (const CLadderNode* left : node->GetLeftNeighbours())
            fromLeft->emplace_back(left, node);
    }
    std::ranges::sort(*fromRight);
    std::ranges::sort(*fromLeft);
    if (*fromRight != *fromLeft)
        Refuse(cause, QStringLiteral("the left and right neighbour lists do not agree"));
}

// The links from `from` to `to` along a run of junctions in series (following each one's first right neighbour);
// -1 when the run ends elsewhere.
qsizetype LinksAlongRun(const CLadderNode& from, const CLadderNode& to, qsizetype nodes) {
    const CLadderNode* at = &from;
    // At most nodes+1 steps are taken, so a cycle of junctions cannot loop forever.
    for (qsizetype links = 1; links <= nodes + 1; ++links) {
        at = at->GetRight();
        if (at == &to)
            return links;
        if (!at || !at->IsJunction())
            return -1;
    }
    return -1;
}

void Check(CLadderDiagram& diagram, Cause cause) {
    CLadderNode& leftRail = diagram.GetLeftRail();
    CLadderNode& rightRail = diagram.GetRightRail();
    if (!leftRail.GetLeftNeighbours().empty() || leftRail.GetRightNeighbours().empty() ||
        !rightRail.GetRightNeighbours().empty() || rightRail.GetLeftNeighbours().empty())
        Refuse(cause, QStringLiteral("the rails do not end the rung"));

    ScratchVector<const CLadderNode*> linked;
    // The rails are added by hand: they cannot be in the node list, since CheckNode refuses rail
    // types there. They still take part in the agreement check and the link count.
    linked->assign({&leftRail, &rightRail});
    bool hasElements = false;
    qsizetype position = 0;
    for (const CLadderNode* node : diagram.GetNodes()) {
        if (!TakesNoPart(*node)) {
            CheckNode(*node, position, cause);
            linked->push_back(node);
            // A rung of junctions only has no elements and must reduce to no entry at all.
            hasElements = hasElements || !node->IsJunction();
        }
        ++position;
    }
    CheckListsAgree(*linked, cause);

    bool walkedAll = false;
    ReducedLinks reduced;
    // The reduction reports whether it reached every node and fills in the reduced link count, the
    // rung's ends and whether a path junction is shared.
    const qsizetype entriesLeft = CountReductionEntries(diagram, &walkedAll, &reduced);
    if (!walkedAll)
        Refuse(cause, QStringLiteral("some nodes cannot be reached from the left rail"));
    if (entriesLeft != (hasElements ? 1 : 0))
        Refuse(cause, QStringLiteral("the rung does not reduce to one series or parallel branch"));

    // Every link is one that the layout draws: the branch tree's, and runs of junctions in series from the left
    // rail to the rung and from the rung to the right rail (another program may write those).
    const qsizetype nodes = qsizetype(linked->size());
    // With no elements, the left rail must reach the right rail through junctions alone.
    const qsizetype before = LinksAlongRun(leftRail, hasElements ? *reduced.left : rightRail, nodes);
    const qsizetype after = hasElements ? LinksAlongRun(*reduced.right, rightRail, nodes) : 0;
    qsizetype links = 0;
    for (const CLadderNode* node : *linked)
        links += qsizetype(node->GetRightNeighbours().size());
    // Each right-list entry is one link; for example, 6 reduced links plus 2 before and 1 after
    // must total 9, or an extra link exists.
    if (reduced.pathJunctionShared || before < 0 || after < 0 || links != reduced.count + before + after)
        Refuse(cause, QStringLiteral("the rung has links outside its series and parallel branches"));
}

} // namespace

void CheckLadderGraph(CLadderDiagram& diagram) {
    Check(diagram, Cause::BadIndex);
    diagram.DeferBranchTree();
}

void CheckLadderGraphBeforeStore(CLadderDiagram& diagram) {
    Check(diagram, Cause::Refused);
}
