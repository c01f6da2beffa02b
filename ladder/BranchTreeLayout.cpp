/*
 * Lays out a rung's branch tree with an explicit stack instead of recursion. A series branch takes
 * the union of its members' rectangles. In a parallel branch, each path starts kPathGap below the
 * one above, path ends are aligned to the rightmost one, the merge junction is placed and link
 * nodes are added to the diagram. BranchTreeBottom repeats the same walk as arithmetic, taking
 * plain-node heights from each type's SpanOnWire, so it changes no node. LayoutNode and
 * ShiftOutput are the shared steps the walk uses.
 */
#include "ladder/BranchTreeLayout.h"

#include "ladder/CLadderBranch.h"
#include "ladder/CLadderDiagram.h"
#include "ladder/CLadderNodeModel.h"
#include "ladder/CModelCollection.h"
#include "ladder/CVisualModel.h"
#include "ladder/LadderHost.h"
#include "ladder/NodeTypeIds.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Each path's wire lies this far below the bottom of the path above it.
constexpr int kPathGap = 30;

bool IsParallel(const CLadderNode* node) {
    return node->IsBranch() && node->GetNodeTypeId() == NodeTypeId::ParallelBranch;
}

// Only a plain node can be an output here; a branch that reports IsCoil or IsBox does not count.
bool IsOutput(const CLadderNode* node) {
    return !node->IsBranch() && (node->IsCoil() || node->IsBox());
}

class BranchTreeLayout {
public:
    BranchTreeLayout(const CVisualModel& model, CDC* dc) : m_model(model), m_dc(dc) {}

    void Run(CLadderNode* top);

private:
    // One frame per branch under walk. `next` picks the member to place, and for a parallel
    // `offset` grows after each finished path.
    struct Frame {
        CLadderBranch* branch;
        bool parallel;
        size_t next = 0;
        int offset = 0; // of the next path below the split junction's wire
    };

    void Enter(CLadderBranch* branch);
    void PlacePathStart(const Frame& frame, CLadderNode* member);
    void PathDone(Frame& frame, const CLadderNode* member);
    void FinishSeries(CLadderBranch& branch);
    void FinishParallel(CLadderBranch& branch);
    void AlignPath(CLadderNode* member, int max);
    void SpanEmptyWire(CLadderNode& wire);
    void AddLinkNode(CLadderBranch& branch, const CPoint& top, const CPoint& bottom);

    void LayoutNode(CLadderNode* node) { ::LayoutNode(node, m_dc); }
    void Refresh(CVisualEntity* entity) const { m_model.UpdateDisplayRect(entity); }
    // The junction's right end moves to x.
    void Stretch(CLadderNode* junction, int x);

    const CVisualModel& m_model;
    CDC* m_dc;
    std::vector<Frame> m_stack;
};

// Each pass either places one member of the top frame or, once none is left, finishes that branch
// and reports it to an enclosing parallel as a finished path.
void BranchTreeLayout::Run(CLadderNode* top) {
    if (!top->IsBranch()) {
        LayoutNode(top);
        return;
    }
    Enter(static_cast<CLadderBranch*>(top));
    while (!m_stack.empty()) {
        // `frame` refers into m_stack, and Enter's push_back may reallocate it, so the reference
        // is taken again at the start of every pass.
        Frame& frame = m_stack.back();
        const auto& members = std::as_const(*frame.branch).GetMembers();
        if (frame.next < members.size()) {
            CLadderNode* member = members[frame.next++];
            if (!member)
                continue;
            // The path's start junction is placed before the member itself, so a nested branch
            // lays out from that position.
            if (frame.parallel)
                PlacePathStart(frame, member);
            if (member->IsBranch()) {
                Enter(static_cast<CLadderBranch*>(member)); // `frame` is not used after this
                continue;
            }
            LayoutNode(member);
            if (frame.parallel)
                PathDone(frame, member);
            continue;
        }
        // The branch is saved before pop_back, which destroys `frame`.
        CLadderBranch* done = frame.branch;
        if (frame.parallel)
            FinishParallel(*done);
        else
            FinishSeries(*done);
        m_stack.pop_back();
        // A finished branch that is a path of the parallel below it moves that parallel's offset
        // past its bottom.
        if (!m_stack.empty() && m_stack.back().parallel)
            PathDone(m_stack.back(), done);
    }
}

// A parallel whose split junction starts a path of an outer parallel has no width of its own there.
void BranchTreeLayout::Enter(CLadderBranch* branch) {
    const bool parallel = IsParallel(branch);
    if (parallel) {
        CLadderNode* split = branch->GetLeft();
        CLadderNode* beforeSplit = split ? split->GetLeft() : nullptr;
        // A left neighbour with more than one right neighbour means the split junction opens a
        // path of an outer parallel. Moving point 1 onto point 0 lets this parallel's paths start
        // at the junction's left end.
        if (beforeSplit && beforeSplit->GetRightNeighbours().size() > 1) {
            split->SetPoint(1, split->GetPoint(0));
            CRect rect = split->GetLayoutRect();
            rect.right = rect.left;
            split->SetLayoutRect(rect);
            Refresh(split);
        }
    }
    m_stack.push_back({branch, parallel});
}

void BranchTreeLayout::PlacePathStart(const Frame& frame, CLadderNode* member) {
    CLadderNode* split = frame.branch->GetLeft();
    CLadderNode* start = member->GetLeft();
    if (!split || !start)
        return;
    const CPoint splitEnd = split->GetPoint(1);
    // Example: split ends at (100, 40) and offset is 0, so the first path starts at (100, 40). If
    // that path's bottom is 62, PathDone sets offset 62 - 40 + 30 = 52, and the next path starts
    // at (100, 92).
    start->SetPoint(0, CPoint(splitEnd.x, splitEnd.y + frame.offset));
    LayoutNode(start);
}

void BranchTreeLayout::PathDone(Frame& frame, const CLadderNode* member) {
    CLadderNode* split = frame.branch->GetLeft();
    // Without a split junction, the offset is measured from y 0.
    const int wireY = split ? split->GetPoint(1).y : 0;
    frame.offset = member->GetLayoutRect().bottom - wireY + kPathGap;
}

void BranchTreeLayout::FinishSeries(CLadderBranch& branch) {
    // The rectangle starts empty, and MFC's UnionRect ignores an empty operand, so the result is
    // just the members' bounds.
    CRect rect;
    for (const CLadderNode* member : std::as_const(branch).GetMembers()) {
        if (member)
            rect.UnionRect(rect, member->GetLayoutRect());
    }
    branch.SetLayoutRect(rect);
    Refresh(&branch);
}

void BranchTreeLayout::FinishParallel(CLadderBranch& branch) {
    CLadderNode* split = branch.GetLeft();
    CLadderNode* merge = branch.GetRight();
    const auto& members = std::as_const(branch).GetMembers();
    // Nothing is aligned unless both junctions exist and every member is present.
    if (!split || !merge || members.empty() || std::ranges::find(members, nullptr) != members.end())
        return;
    int max = 0;
    bool first = true;
    for (CLadderNode* member : members) {
        if (CLadderNode* end = member->GetRight()) {
            // The first path with an end junction seeds `max`, so coordinates below zero are not
            // clamped to 0. If no path has one, `max` stays 0.
            max = first ? end->GetPoint(1).x : std::max(max, end->GetPoint(1).x);
            first = false;
        }
    }
    // Alignment runs before SpanEmptyWire, so an empty wire spans to its end junction's
    // already-stretched right end.
    for (CLadderNode* member : members)
        AlignPath(member, max);
    for (CLadderNode* member : members) {
        if (member->GetNodeTypeId() == NodeTypeId::EmptyWire)
            SpanEmptyWire(*member);
    }
    // The union is taken only after alignment and spanning have moved the members.
    CRect rect;
    for (const CLadderNode* member : members)
        rect.UnionRect(rect, member->GetLayoutRect());
    branch.SetLayoutRect(rect);
    Refresh(&branch);

    const CPoint splitEnd = split->GetPoint(1);
    // The merge junction starts at the common path end, on the split wire's height.
    merge->SetPoint(0, CPoint(max, splitEnd.y));
    LayoutNode(merge);
    const CLadderNode* lastStart = members.back()->GetLeft();
    // The left link runs straight down at the split's end x, to the last path's start height, or
    // has zero height when that path has no start junction.
    AddLinkNode(branch, splitEnd, CPoint(splitEnd.x, lastStart ? lastStart->GetPoint(0).y : splitEnd.y));
    // A branch that reports IsCoil or IsBox gets only the left link. Otherwise a second link runs
    // from the merge junction's left end down to the last path's end-junction height.
    if (!branch.IsCoil() && !branch.IsBox()) {
        const CLadderNode* lastEnd = members.back()->GetRight();
        AddLinkNode(branch, merge->GetPoint(0),
                    CPoint(merge->GetPoint(1).x, lastEnd ? lastEnd->GetPoint(1).y : splitEnd.y));
    }
}

// A path that ends short of the others: an output moves right to the common end, a series path ending in an
// output moves that output, a series path ending in a parallel that holds an output keeps its end junction out
// of sight, and any other path stretches its end junction.
void BranchTreeLayout::AlignPath(CLadderNode* member, int max) {
    CLadderNode* end = member->GetRight();
    if (!end || end->GetPoint(1).x >= max)
        return;
    // Example: an end at x 180 with max 240 gives d 60, by which the output or junction moves.
    const int d = max - end->GetPoint(1).x;
    if (IsOutput(member)) {
        ShiftOutput(m_model, *member, d, m_dc);
        return;
    }
    if (member->IsBranch() && !IsParallel(member)) {
        const auto& series = static_cast<const CLadderBranch*>(member)->GetMembers();
        CLadderNode* last = series.empty() ? nullptr : series.back();
        if (last && IsOutput(last)) {
            ShiftOutput(m_model, *last, d, m_dc);
            return;
        }
        if (last && IsParallel(last) && (member->IsCoil() || member->IsBox())) {
            end->SetLayoutRect(CRect());
            Refresh(end);
            return;
        }
    }
    Stretch(end, max);
}

// Point 1 and the rectangle's right edge move together, so drawing and hit tests agree.
void BranchTreeLayout::Stretch(CLadderNode* junction, int x) {
    junction->SetPoint(1, CPoint(x, junction->GetPoint(1).y));
    CRect rect = junction->GetLayoutRect();
    rect.right = x;
    junction->SetLayoutRect(rect);
    Refresh(junction);
}

// An empty path takes its two junctions' room: the wire runs from the start junction's left end to the end
// junction's right end, and the junctions shrink to points.
void BranchTreeLayout::SpanEmptyWire(CLadderNode& wire) {
    CLadderNode* start = wire.GetLeft();
    CLadderNode* end = wire.GetRight();
    if (!start || !end)
        return;
    const int left = start->GetPoint(0).x;
    const int right = end->GetPoint(1).x;
    CRect startRect = start->GetLayoutRect();
    startRect.right = startRect.left;
    start->SetLayoutRect(startRect);
    start->SetPoint(1, CPoint(left, start->GetPoint(1).y));
    CRect endRect = end->GetLayoutRect();
    endRect.left = endRect.right;
    end->SetLayoutRect(endRect);
    end->SetPoint(0, CPoint(right, end->GetPoint(0).y));
    wire.SetPoint(0, CPoint(left, wire.GetPoint(0).y));
    wire.SetPoint(1, CPoint(right, wire.GetPoint(1).y));
    CRect wireRect = wire.GetLayoutRect();
    wireRect.left = left;
    wireRect.right = right;
    wire.SetLayoutRect(wireRect);
    // All three nodes are refreshed only after each has been changed.
    for (CLadderNode* node : {start, end, &wire})
        Refresh(node);
}

void BranchTreeLayout::AddLinkNode(CLadderBranch& branch, const CPoint& top, const CPoint& bottom) {
    // A branch whose parent is not a CLadderDiagram gets no link node.
    auto* diagram = dynamic_cast<CLadderDiagram*>(branch.GetParent());
    if (!diagram)
        return;
    CLadderNode* added = diagram->AddLinkNode();
    // The link node uses points 2 and 3 as the top and bottom of its vertical line.
    added->SetPoint(2, top);
    added->SetPoint(3, bottom);
    LayoutNode(added);
}

// The bottom of a member's layout rectangle, and whether that rectangle is empty (a union leaves it out then).
struct MemberBottom {
    int bottom = 0;
    bool empty = true;
};

// Example: wire y 40, span.above 10, height 30 gives bottom 60. A missing host or model gives
// bottom 0, marked empty, so unions skip it.
MemberBottom PlainNodeBottom(const CLadderNode& node, int wireY) {
    const LadderHost* host = GetLadderHost();
    const CLadderNodeModel* model = host ? host->GetModelCollection().FindModel(node.GetNodeTypeId()) : nullptr;
    if (!model)
        return {};
    const CLadderNodeModel::WireSpan span = model->SpanOnWire();
    return {wireY - span.above + span.height, span.height <= 0};
}

} // namespace

int BranchTreeBottom(const CLadderNode& top, int wireY) {
    if (!top.IsBranch())
        return PlainNodeBottom(top, wireY).bottom;
    // As BranchTreeLayout::Run walks: series members share their branch's wire, each path of a parallel runs
    // kPathGap below the bottom of the path above it, and a branch's rectangle is the union of its members'.
    struct Frame {
        const CLadderBranch* branch;
        bool parallel;
        // The wire height of the next member: fixed in a series, pushed down after each path in a
        // parallel.
        int wireY;
        std::size_t next = 0;
        MemberBottom extent;
    };
    std::vector<Frame> stack;
    const auto enter = [&stack](const CLadderNode& branch, int y) {
        stack.push_back({static_cast<const CLadderBranch*>(&branch), IsParallel(&branch), y, 0, {}});
    };
    const auto done = [](Frame& frame, const MemberBottom& member) {
        if (!member.empty) {
            // The first non-empty member seeds the bottom, as UnionRect in FinishSeries ignores
            // empty rectangles.
            frame.extent.bottom = frame.extent.empty ? member.bottom : std::max(frame.extent.bottom, member.bottom);
            frame.extent.empty = false;
        }
        // This matches PathDone: a path with bottom 62 puts the next wire at 92.
        if (frame.parallel)
            frame.wireY = member.bottom + kPathGap;
    };
    enter(top, wireY);
    while (true) {
        // enter may reallocate `stack`, so the reference is taken again on each pass.
        Frame& frame = stack.back();
        const auto& members = frame.branch->GetMembers();
        if (frame.next < members.size()) {
            const CLadderNode* member = members[frame.next++];
            if (!member)
                continue;
            if (member->IsBranch())
                enter(*member, frame.wireY); // `frame` is not used after this
            else
                done(frame, PlainNodeBottom(*member, frame.wireY));
            continue;
        }
        // The extent is copied before pop_back destroys `frame`.
        const MemberBottom finished = frame.extent;
        stack.pop_back();
        // The top frame's extent is the answer; a tree with no non-empty member gives 0.
        if (stack.empty())
            return finished.bottom;
        // The finished branch counts as one member of the branch that holds it.
        done(stack.back(), finished);
    }
}

void LayoutNode(CLadderNode* node, CDC* dc) {
    if (const CVisualModel* model = node ? node->GetModel() : nullptr)
        model->Layout(node, dc);
}

void ShiftOutput(const CVisualModel& model, CLadderNode& element, int d, CDC* dc) {
    // With d 60, the junction's point 1 and rectangle right edge both move 60, and the element is
    // then laid out from there.
    if (CLadderNode* before = element.GetLeft()) {
        before->SetPoint(1, before->GetPoint(1) + CPoint(d, 0));
        CRect rect = before->GetLayoutRect();
        rect.right += d;
        before->SetLayoutRect(rect);
        model.UpdateDisplayRect(before);
    }
    LayoutNode(&element, dc);
}

void LayoutBranchTree(const CVisualModel& model, CLadderNode* top, CDC* dc) {
    // A null top lays out nothing, and each call starts with a fresh, empty stack.
    if (top)
        BranchTreeLayout(model, dc).Run(top);
}
