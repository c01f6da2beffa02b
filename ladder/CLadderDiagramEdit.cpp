// Placing elements and opening parallel paths in a ladder diagram's node graph.
#include "ladder/CLadderBranch.h"
#include "ladder/CLadderDiagram.h"
#include "ladder/CMyException.h"
#include "ladder/LadderEditStringIds.h"
#include "ladder/LadderNodeTypes.h"
#include "ladder/NodeTypeIds.h"
#include "platform/PromptPort.h"
#include "project/CLadderNodeType.h"

#include <algorithm>

namespace {

// Type ids of the nodes that InsertParallelContact and InsertParallelCoil create.
constexpr int kContactType = 1;
constexpr int kCoilType = 3;
// LadderWireType values that IsOutput takes as an output.
constexpr int kWireBox = 2;
constexpr int kWireCoil = 3;

[[noreturn]] void Refuse(int textId) {
    throw CMyException(PromptPort::LoadString(textId));
}

bool IsOutput(const CLadderNode& node) {
    const int wire = LadderWireType(node.GetNodeTypeId());
    return wire == kWireBox || wire == kWireCoil;
}

bool IsSeries(const CLadderNode* node) {
    return node && node->IsBranch() && node->GetNodeTypeId() == NodeTypeId::SeriesBranch;
}

bool IsParallel(const CLadderNode* node) {
    return node && node->IsBranch() && node->GetNodeTypeId() == NodeTypeId::ParallelBranch;
}

// Inserts `added` next to `beside` (in front of it with `front`); at the end when `beside` is not listed.
void InsertBeside(CLadderNode::NeighbourList& list, CLadderNode* beside, CLadderNode* added, bool front) {
    // Example: in [a, b] beside a, x gives [a, x, b], or [x, a, b] with front; an unlisted beside
    // gives [a, b, x] either way.
    auto at = std::ranges::find(list, beside);
    if (at != list.end() && !front)
        ++at;
    list.insert(at, added);
}

} // namespace

bool CLadderDiagram::Contains(const CLadderNode* node) {
    // Null, or a node not listed in m_nodes, is not contained.
    return node && m_nodes.Find(node) != m_nodes.end();
}

void CLadderDiagram::SelectNode(CLadderNode* node) {
    SetActiveChild(node);
    if (node)
        node->Select();
}

// Puts an instruction in front of target. An empty wire target is replaced, an instruction target
// leads to its left junction, and a junction target gets a new junction before it: A then junction
// T becomes A, new junction, node, T.
bool CLadderDiagram::PlaceNode(std::unique_ptr<CLadderNode> node, CLadderNode* target) {
    if (!node || !target || !NodeTypeId::IsInstruction(node->GetNodeTypeId()))
        return false;
    const int targetType = target->GetNodeTypeId();
    if (targetType == NodeTypeId::EmptyWire)
        return PlaceIntoWire(std::move(node), target);
    if (NodeTypeId::IsInstruction(targetType))
        return PlaceNode(std::move(node), target->GetLeft());
    if (!target->IsJunction())
        return false;
    CLadderNode* branch = FindBranchOf(target);
    // In a diagram with a root, a junction outside every branch takes nothing.
    if (GetRoot() && !branch)
        return false;
    if (branch && target == branch->GetRight() && (branch->IsBox() || branch->IsCoil()))
        Refuse(LadderEditText::NothingAfterOutput);
    // An output needs a path to the right rail; off one, a parallel path is opened from target to
    // the first candidate end on the rail and the node goes into its wire. With no branch, which
    // happens only without a root, the node is discarded and false returned.
    if (IsOutput(*node) && !target->LeadsToRightRail()) {
        CollectParallelTargets(target);
        CLadderNode* end = FirstCandidateToRightRail();
        if (!end)
            Refuse(LadderEditText::OutputNotHere);
        CLadderNode* wire = branch ? OpenParallelBranch(target, end, branch, false) : nullptr;
        return wire && PlaceIntoWire(std::move(node), wire);
    }
    CLadderNode* placed = node.get();
    placed->SetParent(this);
    m_nodes.AddTail(std::move(node));
    CLadderNode* junction = NewJunction();
    junction->GetLeftNeighbours() = target->GetLeftNeighbours();
    for (CLadderNode* left : junction->GetLeftNeighbours())
        std::ranges::replace(left->GetRightNeighbours(), target, junction);
    // target's old left links now belong to the new junction; they are cleared before the placed
    // node is linked in.
    target->GetLeftNeighbours().clear();
    Link(junction, placed);
    Link(placed, target);
    SelectNode(placed);
    return true;
}

// Gives the first link candidate, in the order CollectParallelTargets filled them, whose path
// leads to the right rail; null when none does.
CLadderNode* CLadderDiagram::FirstCandidateToRightRail() const {
    const std::vector<CLadderNode*>& candidates = GetLinkCandidates();
    const auto found =
        std::ranges::find_if(candidates, [](const CLadderNode* node) { return node->LeadsToRightRail(); });
    return found == candidates.end() ? nullptr : *found;
}

// The wire's junctions get the node as their only neighbour on that side, replacing the wire,
// which is then destroyed.
bool CLadderDiagram::PlaceIntoWire(std::unique_ptr<CLadderNode> node, CLadderNode* wire) {
    CLadderNode* left = wire->GetLeft();
    CLadderNode* right = wire->GetRight();
    if (!left || !right)
        return false;
    if (IsOutput(*node) && !right->LeadsToRightRail())
        Refuse(LadderEditText::OutputNotHere);
    CLadderNode* placed = node.get();
    placed->SetParent(this);
    m_nodes.AddTail(std::move(node));
    left->GetRightNeighbours() = {placed};
    right->GetLeftNeighbours() = {placed};
    placed->GetLeftNeighbours() = {left};
    placed->GetRightNeighbours() = {right};
    DestroyNode(wire);
    SelectNode(placed);
    return true;
}

bool CLadderDiagram::InsertNodeOfType(const CLadderNodeType& type) {
    auto* target = dynamic_cast<CLadderNode*>(GetActiveChild());
    if (!target)
        return false;
    auto node = std::make_unique<CLadderNode>(type.ID);
    node->SetParent(this);
    node->Init();
    return PlaceNode(std::move(node), target);
}

bool CLadderDiagram::InsertParallelContact() {
    return InsertParallelNode(kContactType);
}

bool CLadderDiagram::InsertParallelCoil() {
    return InsertParallelNode(kCoilType);
}

// Opens a parallel path around the active instruction and puts a new node of nodeTypeId on it;
// both junctions of the instruction must lie in the same branch.
bool CLadderDiagram::InsertParallelNode(int nodeTypeId) {
    auto* active = dynamic_cast<CLadderNode*>(GetActiveChild());
    if (!active || !NodeTypeId::IsInstruction(active->GetNodeTypeId()))
        return false;
    CLadderNode* left = active->GetLeft();
    CLadderNode* right = active->GetRight();
    CLadderNode* branch = FindBranchOf(left);
    if (!branch || branch->FindBranchOf(right) != branch)
        return false;
    auto node = std::make_unique<CLadderNode>(nodeTypeId);
    node->SetParent(this);
    node->Init();
    CLadderNode* wire = OpenParallelBranch(left, right, branch, false);
    return wire && PlaceNode(std::move(node), wire);
}

// Adds an empty wire between new junctions start and end as a path parallel to what lies between
// from and to, and returns the wire. front puts the new path first in the neighbour lists rather
// than last.
CLadderNode* CLadderDiagram::OpenParallelBranch(CLadderNode* from, CLadderNode* to, CLadderNode* branch, bool front) {
    if (!from || !to || !branch)
        return nullptr;
    CLadderNode* x = from;
    CLadderNode* y = to;
    if (IsSeries(branch)) {
        // The end met first from the left is x; a link may be dragged leftwards.
        for (const CLadderNode* member : static_cast<const CLadderBranch*>(branch)->GetMembers()) {
            if (member->GetLeft() == x)
                break;
            if (member->GetLeft() == y) {
                std::swap(x, y);
                break;
            }
        }
    } else if (x != branch->GetLeft()) {
        // Outside a series, x is made the branch's left end.
        std::swap(x, y);
    }
    auto wireNode = std::make_unique<CLadderNode>(NodeTypeId::EmptyWire);
    wireNode->Init();
    wireNode->SetParent(this);
    CLadderNode* wire = m_nodes.AddTail(std::move(wireNode));
    CLadderNode* start = NewJunction();
    CLadderNode* end = NewJunction();
    Link(start, wire);
    Link(wire, end);

    const auto addPathTo = [&](CLadderNode* split, CLadderNode* merge) {
        auto& rights = split->GetRightNeighbours();
        auto& lefts = merge->GetLeftNeighbours();
        rights.insert(front ? rights.begin() : rights.end(), start);
        lefts.insert(front ? lefts.begin() : lefts.end(), end);
        start->GetLeftNeighbours() = {split};
        end->GetRightNeighbours() = {merge};
    };
    bool wrap = true;
    // When x and y are the branch's own ends, the new path joins the nodes just outside them if
    // both exist and the span is not a whole rung; a whole rung that is already parallel takes the
    // path as one more of its own.
    if (x == branch->GetLeft() && y == branch->GetRight()) {
        CLadderNode* before = x->GetLeft();
        CLadderNode* after = y->GetRight();
        const bool wholeRung = before == &m_leftRail && after == &m_rightRail;
        if (!wholeRung && before && after) {
            InsertBeside(before->GetRightNeighbours(), x, start, front);
            start->GetLeftNeighbours() = {before};
            end->GetRightNeighbours() = {after};
            InsertBeside(after->GetLeftNeighbours(), y, end, front);
            wrap = false;
        } else if (wholeRung && IsParallel(branch)) {
            addPathTo(x, y);
            wrap = false;
        }
    } else if (IsSeries(branch)) {
        // A series member spanning exactly x to y that is a parallel branch also takes the path
        // directly.
        for (const CLadderNode* member : static_cast<const CLadderBranch*>(branch)->GetMembers()) {
            if (member->GetLeft() == x && member->GetRight() == y) {
                if (IsParallel(member)) {
                    addPathTo(x, y);
                    wrap = false;
                }
                break;
            }
        }
    }
    if (wrap) {
        // What lay between x and y becomes one path of a new parallel branch, the wire the other.
        CLadderNode* pathStart = NewJunction();
        // Example: x with right [p] and y with left [q] become x [pathStart, start], pathStart
        // [p], q [pathEnd] and y [pathEnd, end]; front swaps the order in x's and y's lists.
        pathStart->GetRightNeighbours() = x->GetRightNeighbours();
        for (CLadderNode* right : pathStart->GetRightNeighbours())
            right->GetLeftNeighbours() = {pathStart};
        x->GetRightNeighbours() = front ? CLadderNode::NeighbourList{start, pathStart}
                                      : CLadderNode::NeighbourList{pathStart, start};
        pathStart->GetLeftNeighbours() = {x};
        start->GetLeftNeighbours() = {x};
        CLadderNode* pathEnd = NewJunction();
        pathEnd->GetLeftNeighbours() = y->GetLeftNeighbours();
        for (CLadderNode* left : pathEnd->GetLeftNeighbours())
            left->GetRightNeighbours() = {pathEnd};
        y->GetLeftNeighbours() = front ? CLadderNode::NeighbourList{end, pathEnd} : CLadderNode::NeighbourList{pathEnd, end};
        pathEnd->GetRightNeighbours() = {y};
        end->GetRightNeighbours() = {y};
    }
    return wire;
}

// Fills the link candidates with the ends a new parallel path from junction may reach: the ends of
// every series member, or of the parallel or instruction branch itself. Returns false without a
// root, and true with an empty list when junction lies in no branch.
bool CLadderDiagram::CollectParallelTargets(CLadderNode* junction) {
    std::vector<CLadderNode*>& candidates = GetLinkCandidates();
    candidates.clear();
    CLadderNode* root = GetRoot();
    if (!root)
        return false;
    CLadderNode* branch = root->FindBranchOf(junction);
    if (!branch)
        return true;
    bool railAdded = false;
    const auto add = [&](CLadderNode* end) {
        // The junction itself, nulls and ends already listed are skipped.
        if (end && end != junction && !IsLinkCandidate(end))
            candidates.push_back(end);
    };
    const auto addEnds = [&](const CLadderNode* part) {
        add(part->GetLeft());
        CLadderNode* right = part->GetRight();
        add(right);
        // The right rail is offered once, after the first right end that leads to it and has two
        // or more left neighbours.
        if (!railAdded && right && right->LeadsToRightRail() && right->GetLeftNeighbours().size() >= 2) {
            add(&m_rightRail);
            railAdded = true;
        }
    };
    if (IsSeries(branch)) {
        for (const CLadderNode* member : static_cast<const CLadderBranch*>(branch)->GetMembers())
            addEnds(member);
    } else if (IsParallel(branch) || NodeTypeId::IsInstruction(branch->GetNodeTypeId())) {
        addEnds(branch);
    }
    return true;
}
