// Deleting elements from a ladder diagram's node graph, with the repair that keeps it reducible.
#include "ladder/CLadderBranch.h"
#include "ladder/CLadderDiagram.h"
#include "ladder/NodeTypeIds.h"

#include <algorithm>

namespace {

// NextElementRight and FirstElementRight stop only on nodes whose type id is below this bound.
constexpr int kSelectableBelow = 1000;

bool IsParallel(const CLadderNode* node) {
    return node && node->IsBranch() && node->GetNodeTypeId() == NodeTypeId::ParallelBranch;
}

bool IsElement(const CLadderNode* node) {
    return NodeTypeId::IsInstruction(node->GetNodeTypeId()) || node->GetNodeTypeId() == NodeTypeId::EmptyWire;
}

// Puts `replacements` where `old` stands in the list.
void ReplaceWithMany(CLadderNode::NeighbourList& list, CLadderNode* old,
                     const CLadderNode::NeighbourList& replacements) {
    // The list keeps its order: [a, old, b] with [x, y] gives [a, x, y, b]; a list without old is
    // left unchanged.
    const auto at = std::ranges::find(list, old);
    if (at == list.end())
        return;
    const auto next = list.erase(at);
    list.insert(next, replacements.begin(), replacements.end());
}

// Removes every occurrence of node, not just the first.
template <class List> void Erase(List& list, const CLadderNode* node) {
    list.erase(std::remove(list.begin(), list.end(), node), list.end());
}

} // namespace

// Unlists node from the selection, the link candidates and the active child, and moves it from
// m_nodes to editing.removedNodes; other nodes' neighbour lists are untouched, so callers relink
// first.
void CLadderDiagram::DestroyNode(CLadderNode* node) {
    EditingState& editing = Editing();
    Erase(editing.multiSelection, node);
    Erase(editing.linkCandidates, node);
    if (GetActiveChild() == node)
        SetActiveChild(nullptr);
    const auto at = m_nodes.Find(node);
    if (at != m_nodes.end())
        editing.removedNodes.MoveToTail(m_nodes, at);
}

// Removes the junctions start and end that sit just inside split and merge, putting their
// neighbours in their place. Example: split rights [s1, start, s3] with start rights [p, q] become
// [s1, p, q, s3], and p and q get split as their only left neighbour.
void CLadderDiagram::MergeJunctions(CLadderNode* split, CLadderNode* start, CLadderNode* merge, CLadderNode* end) {
    ReplaceWithMany(split->GetRightNeighbours(), start, start->GetRightNeighbours());
    for (CLadderNode* node : start->GetRightNeighbours())
        node->GetLeftNeighbours() = {split};
    ReplaceWithMany(merge->GetLeftNeighbours(), end, end->GetLeftNeighbours());
    for (CLadderNode* node : end->GetLeftNeighbours())
        node->GetRightNeighbours() = {merge};
    DestroyNode(start);
    DestroyNode(end);
}

CLadderNode* CLadderDiagram::NextElementRight(CLadderNode* node, int mode) const {
    if (!node)
        return nullptr;
    // Mode 0 looks one step only and returns a junction; any other mode walks right to the first
    // selectable type.
    if (mode == 0) {
        CLadderNode* right = node->GetRight();
        return right && right->IsJunction() ? right : nullptr;
    }
    // Bounded by the node count, so a damaged graph with a cycle cannot hold the walk.
    for (qsizetype steps = 0; steps <= m_nodes.GetCount() + 1; ++steps) {
        node = node->GetRight();
        if (!node)
            return nullptr;
        if (node->GetNodeTypeId() < kSelectableBelow)
            return node;
    }
    return nullptr;
}

CLadderNode* CLadderDiagram::FirstElementRight(CLadderNode* junction) const {
    CLadderNode* first = junction ? junction->GetRight() : nullptr;
    if (first && first->GetNodeTypeId() < kSelectableBelow)
        return first;
    return NextElementRight(junction, 2);
}

// For a branch, the first selectable element right of its left junction is selected instead.
CLadderNode* CLadderDiagram::ElementToSelect(CLadderNode* element) const {
    return element->IsBranch() ? FirstElementRight(element->GetLeft()) : element;
}

// Deletes only an element of this diagram that has a right neighbour and a branch found from its
// left one. A branch equal to the element means it fills a whole rung or a whole parallel path;
// otherwise it must be a direct member of a series branch, and any other placement deletes
// nothing.
bool CLadderDiagram::DeleteActiveNode() {
    auto* element = dynamic_cast<CLadderNode*>(GetActiveChild());
    if (!element || !IsElement(element) || !Contains(element))
        return false;
    CLadderNode* left = element->GetLeft();
    CLadderNode* right = element->GetRight();
    CLadderNode* root = GetRoot();
    CLadderNode* branch = root && left ? root->FindBranchOf(left) : nullptr;
    if (!branch || !right)
        return false;
    // Selection is cleared and the tree rebuilt even when nothing gets deleted.
    element->Deselect();
    SetActiveChild(nullptr);
    bool deleted = false;
    if (branch == element) {
        deleted = DeleteWholePath(element, left, right);
    } else if (branch->IsBranch() && branch->GetNodeTypeId() == NodeTypeId::SeriesBranch &&
               std::ranges::find(static_cast<CLadderBranch*>(branch)->GetMembers(), element) !=
                   static_cast<CLadderBranch*>(branch)->GetMembers().end()) {
        deleted = DeleteFromSeries(element, branch, left, right);
    }
    RebuildBranchTree();
    return deleted;
}

// The element is the whole rung or a whole path of a parallel branch.
bool CLadderDiagram::DeleteWholePath(CLadderNode* element, CLadderNode* left, CLadderNode* right) {
    // An element that is the root is the rung's only element: the node left of its left junction
    // is joined straight to the right junction, which is then selected.
    if (element == GetRoot()) {
        CLadderNode* rail = left->GetLeft();
        if (!rail)
            return false;
        rail->GetRightNeighbours() = {right};
        right->GetLeftNeighbours() = {rail};
        DestroyNode(left);
        DestroyNode(element);
        SelectNode(right);
        return true;
    }
    auto* parallel = dynamic_cast<CLadderBranch*>(GetRoot()->FindParentOf(element));
    CLadderNode* split = left->GetLeft();
    CLadderNode* merge = right->GetRight();
    if (!IsParallel(parallel) || !split || !merge)
        return false;
    const std::vector<CLadderNode*>& paths = parallel->GetMembers();
    const auto at = std::ranges::find(paths, element);
    if (at == paths.end())
        return false;
    // With three or more paths, only this path's junctions and element go; the path after it, or
    // before it when it was last, gets selected.
    if (paths.size() > 2) {
        CLadderNode* next = std::next(at) != paths.end() ? *std::next(at) : *std::prev(at);
        CLadderNode* selected = ElementToSelect(next);
        Erase(split->GetRightNeighbours(), left);
        Erase(merge->GetLeftNeighbours(), right);
        DestroyNode(left);
        DestroyNode(right);
        DestroyNode(element);
        SelectNode(selected);
        return true;
    }
    // Two paths: the parallel branch dissolves into the other path.
    CLadderNode* other = paths.front() == element ? paths.back() : paths.front();
    CLadderNode* otherStart = other->GetLeft();
    CLadderNode* otherEnd = other->GetRight();
    // Chosen before the junctions around other are destroyed, since for a branch it walks from
    // other's left junction.
    CLadderNode* selected = ElementToSelect(other);
    Erase(split->GetRightNeighbours(), left);
    Erase(merge->GetLeftNeighbours(), right);
    DestroyNode(left);
    DestroyNode(right);
    DestroyNode(element);
    MergeJunctions(split, otherStart, merge, otherEnd);
    // The tree is rebuilt first because DeleteActiveNode finds the wire's branch through it.
    if (other->GetNodeTypeId() == NodeTypeId::EmptyWire) {
        // A lone wire is no path of its own: it goes too.
        RemoveTemporaryNodes();
        RebuildBranchTree();
        SetActiveChild(other);
        DeleteActiveNode();
        return true;
    }
    SelectNode(selected);
    return true;
}

bool CLadderDiagram::DeleteFromSeries(CLadderNode* element, CLadderNode* series, CLadderNode* left,
                                      CLadderNode* right) {
    const std::vector<CLadderNode*>& members = static_cast<CLadderBranch*>(series)->GetMembers();
    // The left junction is bypassed: its left neighbours lead to the right junction.
    const auto bypass = [&] {
        right->GetLeftNeighbours() = left->GetLeftNeighbours();
        for (CLadderNode* node : left->GetLeftNeighbours())
            std::ranges::replace(node->GetRightNeighbours(), left, right);
        DestroyNode(element);
        DestroyNode(left);
    };
    // With other than two members, the series stays a series. Example: deleting B from A, B, C
    // links A to B's right junction and selects C.
    if (members.size() != 2) {
        bypass();
        SelectNode(FirstElementRight(right));
        return true;
    }
    CLadderNode* remaining = members.front() == element ? members.back() : members.front();
    // The remaining member's ends as they are after the bypass.
    CLadderNode* remainingSplit = remaining->GetLeft() == left ? right : remaining->GetLeft();
    CLadderNode* remainingMerge = remaining->GetRight() == left ? right : remaining->GetRight();
    // The selection is chosen before the bypass destroys left; a parallel remainder is handled
    // after it.
    CLadderNode* selected = IsParallel(remaining) ? nullptr : ElementToSelect(remaining);
    CLadderNode* root = GetRoot();
    // outer is the branch enclosing the series, none when the series is the whole rung.
    auto* outer = series == root ? nullptr : dynamic_cast<CLadderBranch*>(root->FindParentOf(series));
    bypass();
    if (!IsParallel(remaining)) {
        SelectNode(selected);
        return true;
    }
    // Unless the series was a path of a parallel branch, the nested parallel branch simply stays
    // where the series was.
    if (!IsParallel(outer)) {
        SelectNode(FirstElementRight(remainingSplit));
        return true;
    }
    // The path held only the nested parallel branch now: its paths become paths of the enclosing one.
    CLadderNode* outerSplit = remainingSplit->GetLeft();
    CLadderNode* outerMerge = remainingMerge->GetRight();
    // Without both outer junctions, the nodes stay as bypassed and true is still returned.
    if (!outerSplit || !outerMerge)
        return true;
    MergeJunctions(outerSplit, remainingSplit, outerMerge, remainingMerge);
    SelectNode(FirstElementRight(outerSplit));
    return true;
}

// Deletes the first non-junction node of the type in list order; false when none exists or
// DeleteActiveNode refuses it, for example because it is not an element.
bool CLadderDiagram::RemoveNodeOfType(int nodeTypeId) {
    const auto found = std::ranges::find_if(m_nodes, [&](const CLadderNode* node) {
        return node->GetNodeTypeId() == nodeTypeId && !node->IsJunction();
    });
    if (found == m_nodes.end())
        return false;
    CLadderNode* node = *found;
    // Rebuilt before the delete, which looks up the node's branch through the tree.
    RebuildBranchTree();
    SetActiveChild(node);
    return DeleteActiveNode();
}
