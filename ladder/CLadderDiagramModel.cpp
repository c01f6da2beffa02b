/*
 * Lays out and draws a network's ladder diagram. Layout clears the last pass's rail marks while
 * measuring every node, then marks the junctions that lead to the right rail. It places the left
 * rail, the rung and the right rail in that order, brings the end of the rung to the rail, sizes
 * the diagram and both rails from the result, and reorders the node list. LaidOutHeight predicts
 * the same height without placing anything. AlignToRightRail walks left from a junction to bring
 * outputs and wires to one x, and Draw paints in diagram-relative coordinates by shifting the
 * window origin for the whole pass.
 */
#include "ladder/CLadderDiagramModel.h"

#include "ladder/BranchTreeLayout.h"
#include "ladder/CLadderBranch.h"
#include "ladder/CLadderDiagram.h"
#include "ladder/CLadderNodeModel.h"
#include "ladder/NodeTypeIds.h"
#include "ladder/TransientBranchTree.h"
#include "platform/DeviceContext.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// The x that the last node of a rung not rooted in a coil or box is stretched to.
constexpr int kRightRailX = 500;

// Nodes with no model are skipped rather than drawn.
void DrawNode(CLadderNode* node, CDC* dc) {
    if (const CVisualModel* model = node->GetModel())
        model->Draw(node, dc);
}

// Marks, for the whole pass, the junctions from which single right neighbours lead to the right rail (the marks
// of the last pass are cleared): walking left from the rail, a junction leads there when its only right
// neighbour does.
void MarkJunctionsLeadingToRail(CLadderDiagram& diagram) {
    const CLadderNode::NeighbourList& railLefts = diagram.GetRightRail().GetLeftNeighbours();
    // The work list starts with the rail's left neighbours; a junction's left neighbours are
    // pushed only after it is marked.
    std::vector<CLadderNode*> pending(railLefts.begin(), railLefts.end());
    while (!pending.empty()) {
        CLadderNode* node = pending.back();
        pending.pop_back();
        // The walk stops at anything that is not a junction, at a junction that forks to the
        // right, and at one already marked, so a junction reached by two paths is handled once.
        // Example: with rail ← J2 ← J1 and each junction having one right neighbour, J2 is marked,
        // then J1 is pushed and marked, then J1's left neighbours are tried.
        if (!node->IsJunction() || node->GetRightNeighbours().size() != 1 || node->LeadsToRightRailInLayout())
            continue;
        node->SetLeadsToRightRailInLayout(true);
        pending.insert(pending.end(), node->GetLeftNeighbours().begin(), node->GetLeftNeighbours().end());
    }
}

// A network without outputs still reaches the rail at x 500.
void StretchToRail(const CVisualModel& model, CLadderNode* junction) {
    // Null nodes and nodes already right of x 500 are left alone; a junction ending at 320 is
    // widened to end at 500, and its display rect follows.
    if (!junction || junction->GetLayoutRect().right > kRightRailX)
        return;
    CRect rect = junction->GetLayoutRect();
    rect.right = kRightRailX;
    junction->SetLayoutRect(rect);
    model.UpdateDisplayRect(junction);
}

// Keeps the top and sets bottom to top plus height, so top 0 and height 140 give bottom 140.
void SetBottom(const CVisualModel& model, CVisualEntity& entity, int height) {
    CRect rect = entity.GetLayoutRect();
    rect.bottom = rect.top + height;
    entity.SetLayoutRect(rect);
    model.UpdateDisplayRect(&entity);
}

// The elements (everything but junctions, wires, rails and link nodes) go to the end of the list, ordered by
// their top, then by their left. They are relinked, not copied: after the first pass they are in order already,
// with this pass's link nodes after them, and move behind those as one block.
void SortElements(CLadderDiagram& diagram) {
    using Position = CLadderDiagram::NodeList::iterator;
    // An element's sort key and its place in the list, so it can be relinked without searching.
    struct Element {
        int top, left;
        Position at;
    };
    CLadderDiagram::NodeList& nodes = diagram.GetNodes();
    std::vector<Element> elements;
    bool inOrder = true;
    bool oneBlock = true;
    // Becomes the first non-element after the first element, and stays end() when the elements run
    // to the end of the list.
    Position blockEnd = nodes.end();
    for (auto it = nodes.begin(); it != nodes.end(); ++it) {
        // Only instruction types count as elements here.
        if (!NodeTypeId::IsInstruction((*it)->GetNodeTypeId())) {
            if (!elements.empty() && blockEnd == nodes.end())
                blockEnd = it;
            continue;
        }
        const CRect& rect = (*it)->GetDisplayRect();
        // An element seen after blockEnd has been set means other nodes split the elements.
        oneBlock = oneBlock && blockEnd == nodes.end();
        // Equal top and left still count as in order.
        inOrder = inOrder && (elements.empty() ||
                              std::pair(elements.back().top, elements.back().left) <= std::pair(rect.top, rect.left));
        elements.push_back({rect.top, rect.left, it});
    }
    // The elements are already sorted, contiguous and last, so nothing moves.
    if (elements.empty() || (inOrder && oneBlock && blockEnd == nodes.end()))
        return;
    // Example: for [J, A(10,5), B(10,40), L], blockEnd is L, so A..B moves behind L in one step,
    // giving [J, L, A, B].
    if (inOrder && oneBlock) {
        nodes.MoveToTail(elements.front().at, blockEnd);
        return;
    }
    // The sort is stable, so elements with the same top and left keep their list order; each is
    // then moved to the tail in sorted order.
    std::ranges::stable_sort(elements, [](const Element& a, const Element& b) {
        return std::pair(a.top, a.left) < std::pair(b.top, b.left);
    });
    for (const Element& element : elements)
        nodes.MoveToTail(element.at);
}

} // namespace

// Does nothing for entities that are not ladder diagrams.
void CLadderDiagramModel::Layout(CVisualEntity* entity, CDC* dc) const {
    auto* diagram = dynamic_cast<CLadderDiagram*>(entity);
    if (!diagram)
        return;
    diagram->RemoveTemporaryNodes();
    // The tree is rebuilt after the temporary nodes are gone and before any node is placed.
    diagram->RebuildBranchTree();
    // One walk over the list does both, as the list may be long.
    for (CLadderNode* node : diagram->GetNodes()) {
        // Clearing is needed here because MarkJunctionsLeadingToRail stops at junctions that are
        // already marked.
        node->SetLeadsToRightRailInLayout(false);
        if (const CVisualModel* model = node->GetModel())
            model->Measure(node, dc);
    }
    MarkJunctionsLeadingToRail(*diagram);
    CLadderNode& leftRail = diagram->GetLeftRail();
    CLadderNode& rightRail = diagram->GetRightRail();
    CLadderNode* root = diagram->GetRoot();
    LayoutNode(&leftRail, dc);
    // With no root, the left rail's right neighbour is laid out in the root's place.
    if (!root)
        LayoutNode(leftRail.GetRight(), dc);
    else
        LayoutNode(root, dc);
    LayoutNode(&rightRail, dc);
    // The node just left of the right rail, which is either aligned or stretched.
    CLadderNode* last = rightRail.GetLeft();
    // A rung rooted in a coil or box has its outputs brought to the rail's first point; any other
    // rung has its last node widened to at least x 500.
    if (root && (root->IsCoil() || root->IsBox()))
        AlignToRightRail(last, rightRail.GetPoint(0).x, dc);
    else
        StretchToRail(*this, last);
    CRect rect = diagram->GetLayoutRect();
    // Rail rects act as offsets from the diagram's left and top: left 20 and a rail right edge of
    // 510 give right 530.
    rect.right = rect.left + rightRail.GetLayoutRect().right;
    // The height comes from the root, or from the right rail for an empty rung.
    rect.bottom = rect.top + (root ? root->GetLayoutRect().bottom : rightRail.GetLayoutRect().bottom);
    diagram->SetLayoutRect(rect);
    if (root) {
        // Both rails are made as tall as the rung.
        SetBottom(*this, leftRail, root->GetLayoutRect().bottom);
        SetBottom(*this, rightRail, root->GetLayoutRect().bottom);
    }
    UpdateDisplayRect(diagram);
    // Runs last, since it sorts by the display rects this pass has just set.
    SortElements(*diagram);
}

int CLadderDiagramModel::LaidOutHeight(CLadderDiagram& diagram) const {
    // Layout puts the root (or, for an empty rung, the right rail) on the wire leaving the left rail.
    const TransientBranchTree tree(diagram);
    const CLadderNode* root = tree.Root();
    // Builds its own tree instead of calling RebuildBranchTree as Layout does, and measures from
    // the first wire's y.
    return BranchTreeBottom(root ? *root : diagram.GetRightRail(), CLadderNodeModel::kFirstWireY);
}

bool CLadderDiagramModel::AlignToRightRail(CLadderNode* junction, int x, CDC* dc) const {
    // A null junction, or one whose parent is not a ladder diagram, gives false with nothing
    // moved.
    auto* diagram = junction ? dynamic_cast<CLadderDiagram*>(junction->GetParent()) : nullptr;
    if (!diagram)
        return false;
    // The innermost branch of each end junction, as the root's FindBranchOf names it.
    std::unordered_map<const CLadderNode*, CLadderNode*> branchOf;
    // emplace keeps the first owner offered for an end and ignores later offers of the same end.
    CLadderBranch::OfferEnds(diagram->GetRoot(), [&](CLadderNode* owner, const CLadderNode* end) {
        branchOf.emplace(end, owner);
        return false;
    });
    bool moved = false;
    // Tracks junctions already entered, so one reached along several paths is aligned once.
    std::unordered_set<const CLadderNode*> aligned;
    // An explicit stack replaces recursion: each frame holds a junction and the index of its next
    // left neighbour to visit.
    struct Frame {
        CLadderNode* junction;
        size_t next;
    };
    std::vector<Frame> stack;
    const auto enter = [&](CLadderNode* j) {
        if (!aligned.insert(j).second)
            return;
        const auto found = branchOf.find(j);
        const CLadderNode* branch = found == branchOf.end() ? nullptr : found->second;
        CRect rect = j->GetLayoutRect();
        // A junction that closes a branch which is not an output or an empty wire only has its
        // right edge moved to x, and the walk does not go left of it.
        if (branch && branch->GetRight() == j && !branch->IsCoil() && !branch->IsBox() &&
            branch->GetNodeTypeId() != NodeTypeId::EmptyWire) {
            rect.right = x;
            j->SetLayoutRect(rect);
            UpdateDisplayRect(j);
            return;
        }
        // Any other junction shrinks to a point at x, and its left neighbours are visited.
        rect.left = rect.right = x;
        j->SetLayoutRect(rect);
        UpdateDisplayRect(j);
        stack.push_back({j, 0});
    };
    enter(junction);
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const auto& lefts = frame.junction->GetLeftNeighbours();
        if (frame.next >= lefts.size()) {
            stack.pop_back();
            continue;
        }
        // Neighbours that are not junctions, empty wires or outputs, such as contacts, are left
        // where they are.
        CLadderNode* neighbour = lefts[frame.next++];
        if (neighbour->IsJunction()) {
            enter(neighbour);
        } else if (neighbour->GetNodeTypeId() == NodeTypeId::EmptyWire) {
            CRect rect = neighbour->GetLayoutRect();
            rect.right = x;
            neighbour->SetLayoutRect(rect);
            UpdateDisplayRect(neighbour);
        } else if (neighbour->IsCoil() || neighbour->IsBox()) {
            const CLadderNode* after = neighbour->GetRight();
            // The shift is x minus the x of point 1 of the node right of the output, never
            // negative. With x 480, a point at 400 shifts by 80, a point at 500 gives 0, and no
            // right node gives 0. moved is set even for a zero shift.
            ShiftOutput(*this, *neighbour, std::max(0, x - (after ? after->GetPoint(1).x : x)), dc);
            moved = true;
        }
    }
    return moved;
}

void CLadderDiagramModel::Draw(CVisualEntity* entity, CDC* dc) const {
    auto* diagram = dynamic_cast<CLadderDiagram*>(entity);
    // Nothing is drawn without a diagram or a device context.
    if (!diagram || !dc)
        return;
    const CRect& display = diagram->GetDisplayRect();
    // Shifts the origin by the diagram's display top-left so nodes draw in diagram-relative
    // coordinates; the previous origin is restored at the end.
    const CPoint origin = dc->OffsetWindowOrg(-display.left, -display.top);
    DrawNode(&diagram->GetLeftRail(), dc);
    DrawNode(&diagram->GetRightRail(), dc);
    // When several nodes are selected, the last one in list order is drawn again on top.
    CLadderNode* selected = nullptr;
    for (CLadderNode* node : diagram->GetNodes()) {
        DrawNode(node, dc);
        if (node->GetSelectState() == CVisualEntity::Selected)
            selected = node;
    }
    if (selected)
        DrawNode(selected, dc);
    dc->SetWindowOrg(origin);
}
