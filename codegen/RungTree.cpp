/*
 * Checks that folded rung parts can become ladder diagrams, then turns each rung into a tree of
 * ladder branches. CanInstall walks every rung's parts depth-first with an explicit stack. It
 * marks each part with one walk stamp from the pool, so a part reached twice, in one rung or in
 * two, refuses the whole set. LadderTree recurses over the same structure and hands the caller new
 * branches that nothing else holds.
 */
#include "codegen/RungTree.h"

#include "ladder/CLadderNode.h"
#include "ladder/CParallelBranch.h"
#include "ladder/CSeriesBranch.h"

#include <memory>

namespace RungTree {

bool CanInstall(RungPool& pool, const std::vector<RungPart*>& rungs, size_t maxElements) {
    // One stamp serves every rung, so a part shared by two different rungs is caught as well as
    // one repeated within a rung.
    const uint32_t walk = pool.NewWalk();
    for (RungPart* rung : rungs) {
        // The element limit counts per rung and restarts at zero for each.
        size_t elements = 0;
        std::vector<RungPart*> pending{rung};
        while (!pending.empty()) {
            RungPart* part = pending.back();
            pending.pop_back();
            // A part met twice would sit in two places of the diagrams.
            if (part->walk == walk)
                return false;
            part->walk = walk;
            if (part->IsElement()) {
                // An element whose node already has a parent sits in a diagram already. The count
                // check comes second, so the limit is only counted against free elements.
                if (static_cast<RungElement*>(part)->node->GetParent() || ++elements > maxElements)
                    return false;
                continue;
            }
            auto* branch = static_cast<RungBranch*>(part);
            if (part->IsParallel()) {
                pending.insert(pending.end(), branch->paths.begin(), branch->paths.end());
                continue;
            }
            const RungView& members = branch->members;
            // Walks the series view's chain backwards from its end link and stops at the first
            // link whose position is not past the view's start.
            for (const RungLink* link = members.end; link && link->position > members.start; link = link->previous)
                pending.push_back(link->member);
        }
    }
    return true;
}

CLadderNode* LadderTree(const RungPart* rung) {
    if (rung->IsElement())
        return static_cast<const RungElement*>(rung)->node;
    const auto* branch = static_cast<const RungBranch*>(rung);
    // A parallel branch of one path yields that path's own tree, with no parallel branch around
    // it.
    if (rung->IsParallel() && branch->paths.size() == 1)
        return LadderTree(branch->paths.front());
    // The unique_ptr owns the new branch while its members are added, and release passes that
    // ownership to the caller.
    std::unique_ptr<CLadderBranch> tree;
    if (rung->IsSeries()) {
        tree = std::make_unique<CSeriesBranch>();
        for (const RungPart* member : branch->members.Members())
            tree->AddMember(LadderTree(member));
    } else {
        tree = std::make_unique<CParallelBranch>();
        for (const RungPart* path : branch->paths)
            tree->AddMember(LadderTree(path));
    }
    return tree.release();
}

} // namespace RungTree
