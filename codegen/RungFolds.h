#pragma once
#include "codegen/RungParts.h"

#include <cstddef>
#include <vector>

// The folds that turn the rung items of one program unit into whole rungs before they become networks:
// items that begin with the same elements (the paths that MPS, MRD and MPP leave) become one rung with
// parallel paths, and the rungs after a step element (STL) join the step's rung as its paths. Items are
// given and returned oldest first; new branches come from the pool.
//
// Merging an item into the rung before it walks down that rung's newest path as far as the item shares its
// beginning, level by level. The walk of the last merge is kept (the spine): the next item shares its
// beginning with the last one as far as their common links show, and starts where that shared part ends
// instead of at the top, so a rung that grows one level per item is not walked again from the top for each.
class RungFolds {
public:
    // What the folds change is asked of again only after them (RungPool::KeepFlags).
    explicit RungFolds(RungPool& pool) : m_pool(pool) { m_pool.KeepFlags(false); }
    ~RungFolds() {
        m_pool.InvalidateFlags();
        m_pool.KeepFlags(true);
    }
    RungFolds(const RungFolds&) = delete;
    RungFolds& operator=(const RungFolds&) = delete;

    std::vector<RungPart*> FoldSharedPrefixes(const std::vector<RungPart*>& items);
    std::vector<RungPart*> FoldStepBlocks(const std::vector<RungPart*>& items);

private:
    // One level of the newest path of the rung being merged into.
    struct Frame {
        RungBranch* branch;
        uint32_t offset;  // the members of the items that the levels above take
        bool followsItem; // a series whose members, all but the last, are those of the last item from `offset`
        bool descends;    // a merge goes on into the last member (a series) or the last path (a parallel)
    };
    // An S-S level of a merge waiting for the level below: the shared beginning and the member it goes on with.
    struct Level {
        RungBranch* parallel; // a P-S level's parallel; null for an S-S level
        RungView prefix;
        RungPart* rest;
    };

    // The item merged into the current rung, or null when they do not merge.
    RungPart* MergeItem(RungPart* current, RungPart* item);
    // MergeSharedPrefix from one level: `newer` is the item with the members the levels above took cut off.
    RungPart* Merge(RungPart* older, RungBranch* newer);
    // The level of the spine where the merge of an item that shares its beginning with the last item must start.
    size_t FirstLevelToWalk(CommonStart shared) const;
    // A level the next item passes as the last one did when it shares the members the level takes: a branch a
    // fold made (held there only) that goes on into its last member or path, a series one whose members but the
    // last are those of the last item.
    static bool Passable(const Frame& frame);
    // The spine from index `from` on is the newest path of `top`, whose members from the item start at `offset`.
    void ExtendSpine(size_t from, RungPart* top, uint32_t offset);
    void ClearSpine();
    RungPart* MergeStepBlock(RungPart* first, RungPart* next, bool firstHoldsRet);

    // A series of several members becomes one path, a series of one member gives that member, an empty one
    // nothing.
    void AddAsPath(RungBranch* parallel, RungBranch* series);
    // A series contributes its members (and is emptied), anything else itself.
    void AppendItem(RungBranch* series, RungPart* item);
    void SetLastPath(RungBranch* parallel, RungPart* path);

    RungPool& m_pool;
    uint32_t m_merge = 0;
    std::vector<Frame> m_spine;
    size_t m_passable = 0; // the spine's levels before this one are all passable
    RungView m_spineItem;  // the members of the item the spine was walked for
    // A fold made branch stands in a branch of the items: the spine no longer describes all it would meet.
    bool m_itemsReached = false;
};
