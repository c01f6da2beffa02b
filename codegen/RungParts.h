#pragma once
#include <cstdint>
#include <deque>
#include <vector>

class CLadderNode;

// The parts the IL import assembles rungs from, before a diagram takes them: elements (the ladder nodes of the
// instructions) and series and parallel branches. Parts are shared freely: the branch stack and the items that
// MPS, MRD and the output rules copy hold the same elements and branches, and the folds rely on that identity.
//
// A series holds its members as a view of a chain of links, each link one member and the link before it. A copy
// of a series, or of a series without its last member, is a new view of the same links, and appending adds a link,
// so neither copies members; two series that grew from one share the links of their common beginning, which
// makes finding that beginning cheap. What the import asks of a part again and again (does it hold a coil or a
// box, does it hold a branch) is kept on it instead of walked.
struct RungPart {
    enum class Kind : uint8_t { Element, Series, Parallel };

    explicit RungPart(Kind kind) : kind(kind) {}
    RungPart(const RungPart&) = delete;
    RungPart& operator=(const RungPart&) = delete;

    bool IsElement() const { return kind == Kind::Element; }
    bool IsSeries() const { return kind == Kind::Series; }
    bool IsParallel() const { return kind == Kind::Parallel; }

    const Kind kind;
    // Has been placed inside a branch: a part that never was can be inside nothing.
    bool everMember = false;
    // The walk that last met the part (RungPool::NewWalk).
    uint32_t walk = 0;
};

struct RungElement final : RungPart {
    explicit RungElement(CLadderNode* node);

    CLadderNode* const node;
    const bool output; // a coil or a box
    const bool ret;
    const bool stl;
};

// One member of a series chain and the members before it.
struct RungLink {
    const RungLink* previous;
    RungPart* member;
    uint32_t position; // the number of members up to and including this one
    // The last link up to here whose member is a branch, or null.
    const RungLink* lastBranch;
    // The position of the last member up to here that holds a coil or a box (0 for none), as known in the flag
    // epoch `outputEpoch` (RungPool::InvalidateFlags).
    mutable uint32_t lastOutput;
    mutable uint32_t outputEpoch;
};

// The members of a chain after position `start` up to and including `end`; no end: none.
struct RungView {
    const RungLink* end = nullptr;
    uint32_t start = 0;

    uint32_t Size() const { return end ? end->position - start : 0; }
    // The last member, or null.
    RungPart* Last() const { return Size() > 0 ? end->member : nullptr; }
    // Whether a member after the first `skipped` is a branch.
    bool HasBranchAfter(uint32_t skipped) const {
        return end && end->lastBranch && end->lastBranch->position > start + skipped;
    }
    // The link at an absolute position in (start, end.position].
    const RungLink* LinkAt(uint32_t position) const;
    // The members in order.
    std::vector<RungPart*> Members() const;
};

struct RungBranch final : RungPart {
    RungBranch(Kind kind, uint32_t foldMade) : RungPart(kind), foldMade(foldMade) {}

    // The merge of a fold that made the branch, 0 for none. What a fold makes is held in one place only.
    const uint32_t foldMade;
    RungView members;             // a series'
    std::vector<RungPart*> paths; // a parallel's
    // A parallel's: whether a path holds a coil or a box, as known in the flag epoch `outputEpoch`.
    bool holdsOutput = false;
    uint32_t outputEpoch = 0;
};

// What two member sequences share from their beginnings.
struct CommonStart {
    uint32_t length = 0;
    // The first view's link at the last shared position (null for none), and the second view's first link past
    // the shared ones (null when it has no more).
    const RungLink* firstEnd = nullptr;
    const RungLink* secondNext = nullptr;
};

// Makes and keeps the parts of one import; frees the branches and links at once and leaves the elements'
// nodes alone (the generator owns those until a diagram takes them).
class RungPool {
public:
    RungPool() = default;
    RungPool(const RungPool&) = delete;
    RungPool& operator=(const RungPool&) = delete;

    RungElement* NewElement(CLadderNode* node);
    // `foldMade` is the merge of a fold that makes the branch, 0 for none.
    RungBranch* NewSeries(const std::vector<RungPart*>& members, uint32_t foldMade = 0);
    // A series of the view's members, sharing its links.
    RungBranch* NewSeries(RungView view, uint32_t foldMade = 0);
    RungBranch* NewParallel(const std::vector<RungPart*>& paths, uint32_t foldMade = 0);
    void Append(RungBranch* series, RungPart* member);
    // Appends the members of the view.
    void AppendAll(RungBranch* series, RungView view);
    void ReplaceLast(RungBranch* series, RungPart* member);
    void AddPath(RungBranch* parallel, RungPart* path);
    void ReplaceLastPath(RungBranch* parallel, RungPart* path);
    // Frees every part; elements' nodes stay.
    void Clear();

    // A coil or a box in the part or anywhere in it.
    bool HoldsOutput(RungPart* part);
    // Whether `target` is the part or stands anywhere in it.
    bool Reaches(RungPart* part, const RungPart* target);
    // Whether the predicate holds for the part or anything in it; shared parts are visited once.
    template <class Predicate> bool AnyPart(RungPart* part, Predicate predicate);

    // What the kept flags say is forgotten and found again when next asked.
    void InvalidateFlags() { ++m_epoch; }
    // The folds change many branches and ask none whether it holds a coil or a box: while they run, what the
    // branches they change hold is left to be found when next asked.
    void KeepFlags(bool keep) { m_keepFlags = keep; }
    // A walk mark no part carries yet.
    uint32_t NewWalk() { return ++m_walk; }

    static CommonStart CommonBeginning(RungView first, RungView second);

private:
    const RungLink* NewLink(const RungLink* previous, RungPart* member);
    uint32_t LastOutput(const RungLink* link);
    bool ParallelHoldsOutput(RungBranch* parallel);
    // The part is placed inside a branch; a branch that held no coil or box and is placed somewhere changes what
    // the branches around it hold.
    void Placed(RungPart* part) { part->everMember = true; }
    void Grew(RungBranch* branch, bool held);

    std::deque<RungElement> m_elements;
    std::deque<RungBranch> m_branches;
    std::deque<RungLink> m_links;
    uint32_t m_epoch = 0;
    uint32_t m_walk = 0;
    bool m_keepFlags = true;
};

template <class Predicate> bool RungPool::AnyPart(RungPart* part, Predicate predicate) {
    const uint32_t walk = NewWalk();
    std::vector<RungPart*> pending{part};
    while (!pending.empty()) {
        RungPart* next = pending.back();
        pending.pop_back();
        if (next->walk == walk)
            continue;
        next->walk = walk;
        if (predicate(next))
            return true;
        auto* branch = static_cast<RungBranch*>(next);
        if (next->IsSeries()) {
            const RungView& members = branch->members;
            for (const RungLink* link = members.end; link && link->position > members.start; link = link->previous)
                pending.push_back(link->member);
        } else if (next->IsParallel()) {
            pending.insert(pending.end(), branch->paths.begin(), branch->paths.end());
        }
    }
    return false;
}
