/*
 * Builds and keeps rung parts: elements wrap ladder nodes, series are views over shared link
 * chains, and parallels hold path vectors. Whether a part holds a coil or a box is cached on links
 * and parallels with an epoch stamp. InvalidateFlags bumps the epoch, and LastOutput and
 * ParallelHoldsOutput recompute stale entries when asked. Walks mark parts with a fresh NewWalk
 * number instead of keeping a visited set. CommonBeginning counts the members two views share by
 * stepping both chains back until they meet.
 */
#include "codegen/RungParts.h"

#include "ladder/CLadderNode.h"

#include <algorithm>

namespace {

// Compared with GetNodeTypeId to mark STL elements.
constexpr int kStlNodeType = 14;
// The flag epoch no flag is ever known in.
constexpr uint32_t kUnknown = UINT32_MAX;

bool IsOutputElement(const RungPart* part) {
    return part->IsElement() && static_cast<const RungElement*>(part)->output;
}

} // namespace

RungElement::RungElement(CLadderNode* node)
    : RungPart(Kind::Element), node(node), output(node->IsCoil() || node->IsBox()), ret(node->IsRet()),
      stl(node->GetNodeTypeId() == kStlNodeType) {}

// Walks back from end: a position at or past end gives end, and one before the chain's first link
// gives null.
const RungLink* RungView::LinkAt(uint32_t position) const {
    const RungLink* link = end;
    while (link && link->position > position)
        link = link->previous;
    return link;
}

std::vector<RungPart*> RungView::Members() const {
    std::vector<RungPart*> members(Size());
    auto slot = members.rbegin();
    for (const RungLink* link = end; slot != members.rend(); link = link->previous)
        *slot++ = link->member;
    return members;
}

RungElement* RungPool::NewElement(CLadderNode* node) {
    // std::deque keeps existing entries in place when appending, so part and link pointers stay
    // valid until Clear.
    return &m_elements.emplace_back(node);
}

RungBranch* RungPool::NewSeries(const std::vector<RungPart*>& members, uint32_t foldMade) {
    RungBranch* series = &m_branches.emplace_back(RungPart::Kind::Series, foldMade);
    for (RungPart* member : members)
        Append(series, member);
    return series;
}

RungBranch* RungPool::NewSeries(RungView view, uint32_t foldMade) {
    RungBranch* series = &m_branches.emplace_back(RungPart::Kind::Series, foldMade);
    series->members = view;
    return series;
}

RungBranch* RungPool::NewParallel(const std::vector<RungPart*>& paths, uint32_t foldMade) {
    RungBranch* parallel = &m_branches.emplace_back(RungPart::Kind::Parallel, foldMade);
    // An empty parallel holds nothing, and that is known in the current epoch.
    parallel->outputEpoch = m_epoch;
    for (RungPart* path : paths)
        AddPath(parallel, path);
    return parallel;
}

const RungLink* RungPool::NewLink(const RungLink* previous, RungPart* member) {
    const uint32_t position = previous ? previous->position + 1 : 1;
    // An element link takes the previous link's lastBranch; a branch link points to itself, which
    // is set once the link exists.
    const RungLink* lastBranch = member->IsElement() ? (previous ? previous->lastBranch : nullptr) : nullptr;
    RungLink& link = m_links.emplace_back(RungLink{previous, member, position, lastBranch, 0, kUnknown});
    if (!member->IsElement())
        link.lastBranch = &link;
    // lastOutput is the member's own position when it holds output, else the previous link's
    // value: A, a coil, B give 0, 2, 2. Without kept flags the link stays at kUnknown for
    // LastOutput to fill.
    if (m_keepFlags) {
        link.lastOutput = HoldsOutput(member) ? position : (previous ? LastOutput(previous) : 0);
        link.outputEpoch = m_epoch;
    }
    Placed(member);
    return &link;
}

void RungPool::Append(RungBranch* series, RungPart* member) {
    // Read before the link is added, so Grew sees whether the series held output before this
    // member.
    const bool held = m_keepFlags && series->everMember && HoldsOutput(series);
    series->members.end = NewLink(series->members.end, member);
    Grew(series, held);
}

void RungPool::AppendAll(RungBranch* series, RungView view) {
    // Continuing the very chain the view lies on takes its links as they are.
    if (view.Size() > 0 && series->members.end == view.LinkAt(view.start) && series->members.end) {
        const bool held = m_keepFlags && series->everMember && HoldsOutput(series);
        series->members.end = view.end;
        Grew(series, held);
        return;
    }
    for (RungPart* member : view.Members())
        Append(series, member);
}

void RungPool::ReplaceLast(RungBranch* series, RungPart* member) {
    RungView& members = series->members;
    // A new link on the one before the last, so other views that end at the old last link keep
    // their member.
    members.end = NewLink(members.end->previous, member);
}

void RungPool::AddPath(RungBranch* parallel, RungPart* path) {
    // With flags off, the parallel's flag is only marked unknown, to be found when next asked.
    if (!m_keepFlags) {
        parallel->paths.push_back(path);
        Placed(path);
        parallel->outputEpoch = kUnknown;
        return;
    }
    const bool held = !parallel->paths.empty() && ParallelHoldsOutput(parallel);
    parallel->paths.push_back(path);
    Placed(path);
    parallel->holdsOutput = held || HoldsOutput(path);
    parallel->outputEpoch = m_epoch;
    Grew(parallel, held);
    // Stamped again because Grew may have moved the epoch, which would leave the flag just
    // computed marked stale.
    parallel->outputEpoch = m_epoch;
}

void RungPool::ReplaceLastPath(RungBranch* parallel, RungPart* path) {
    parallel->paths.back() = path;
    Placed(path);
    // The old path may have held output that the new one does not, or the reverse.
    parallel->outputEpoch = kUnknown;
}

void RungPool::Grew(RungBranch* branch, bool held) {
    // What the branches holding this one know of their coils and boxes is out of date.
    if (m_keepFlags && branch->everMember && !held && HoldsOutput(branch))
        InvalidateFlags();
}

void RungPool::Clear() {
    m_elements.clear();
    m_branches.clear();
    m_links.clear();
}

bool RungPool::HoldsOutput(RungPart* part) {
    if (part->IsElement())
        return static_cast<RungElement*>(part)->output;
    auto* branch = static_cast<RungBranch*>(part);
    if (part->IsParallel())
        return ParallelHoldsOutput(branch);
    const RungView& members = branch->members;
    if (members.Size() == 0)
        return false;
    // Output counts only after the view's start; e.g. start 2 with the last output at position 2
    // gives false.
    return LastOutput(members.end) > members.start;
}

uint32_t RungPool::LastOutput(const RungLink* link) {
    if (link->outputEpoch == m_epoch)
        return link->lastOutput;
    // Known again from the last link still known, front to back.
    std::vector<const RungLink*> stale;
    for (; link && link->outputEpoch != m_epoch; link = link->previous)
        stale.push_back(link);
    uint32_t last = link ? link->lastOutput : 0;
    for (auto it = stale.rbegin(); it != stale.rend(); ++it) {
        // Checks the whole member, so a coil inside a branch member counts.
        if (AnyPart((*it)->member, IsOutputElement))
            last = (*it)->position;
        (*it)->lastOutput = last;
        (*it)->outputEpoch = m_epoch;
    }
    return last;
}

bool RungPool::ParallelHoldsOutput(RungBranch* parallel) {
    if (parallel->outputEpoch != m_epoch) {
        parallel->holdsOutput = AnyPart(parallel, IsOutputElement);
        parallel->outputEpoch = m_epoch;
    }
    return parallel->holdsOutput;
}

bool RungPool::Reaches(RungPart* part, const RungPart* target) {
    if (part == target)
        return true;
    // A part never placed in a branch stands in nothing but itself.
    if (part->IsElement() || !target->everMember)
        return false;
    // A branch stands only in branches, so only the branch members of series need a look.
    const bool branchTarget = !target->IsElement();
    const uint32_t walk = NewWalk();
    std::vector<RungPart*> pending{part};
    while (!pending.empty()) {
        RungPart* next = pending.back();
        pending.pop_back();
        if (next == target)
            return true;
        if (next->walk == walk || next->IsElement())
            continue;
        next->walk = walk;
        auto* branch = static_cast<RungBranch*>(next);
        if (next->IsParallel()) {
            pending.insert(pending.end(), branch->paths.begin(), branch->paths.end());
            continue;
        }
        const RungView& members = branch->members;
        if (branchTarget) {
            // lastBranch skips element members, jumping from one branch member to the branch
            // member before it.
            for (const RungLink* link = members.end ? members.end->lastBranch : nullptr;
                 link && link->position > members.start; link = link->previous ? link->previous->lastBranch : nullptr)
                pending.push_back(link->member);
        } else {
            for (const RungLink* link = members.end; link && link->position > members.start; link = link->previous)
                pending.push_back(link->member);
        }
    }
    return false;
}

CommonStart RungPool::CommonBeginning(RungView first, RungView second) {
    // The links above the part both views share (all of them when they share none), latest first.
    std::vector<const RungLink*> firstTail;
    std::vector<const RungLink*> secondTail;
    const RungLink* a = first.Size() > 0 ? first.end : nullptr;
    const RungLink* b = second.Size() > 0 ? second.end : nullptr;
    // With different starts the links cannot be matched by identity, so both chains are walked to
    // their starts and compared member by member.
    const uint32_t aligned = first.start == second.start ? first.start : UINT32_MAX;
    while (a != b || aligned == UINT32_MAX) {
        const uint32_t pa = a && a->position > first.start ? a->position : 0;
        const uint32_t pb = b && b->position > second.start ? b->position : 0;
        if (pa == 0 && pb == 0)
            break;
        // When aligned, the chain at the higher position steps back, both on a tie, until the two
        // reach one link. For example, A B C and A B D sharing A B meet at B after one step,
        // giving length 2 and secondNext D.
        const bool moveA = aligned == UINT32_MAX ? pa > 0 : pa >= pb;
        const bool moveB = aligned == UINT32_MAX ? pb > 0 : pb >= pa;
        if (moveA) {
            firstTail.push_back(a);
            a = a->previous;
        }
        if (moveB) {
            secondTail.push_back(b);
            b = b->previous;
        }
    }
    CommonStart common;
    const RungLink* shared = a && a == b && a->position > first.start ? a : nullptr;
    common.length = shared ? shared->position - first.start : 0;
    common.firstEnd = shared;
    std::ranges::reverse(firstTail);
    std::ranges::reverse(secondTail);
    size_t i = 0;
    // Past the shared link, members are still compared one by one, since separately built chains
    // can hold the same parts in different links.
    while (i < firstTail.size() && i < secondTail.size() && firstTail[i]->member == secondTail[i]->member)
        common.firstEnd = firstTail[i++];
    common.length += uint32_t(i);
    common.secondNext = i < secondTail.size() ? secondTail[i] : nullptr;
    return common;
}
