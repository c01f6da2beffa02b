#pragma once
#include "ladder/CLadderBranch.h"

#include <QSet>
#include <memory>
#include <vector>

// The series and parallel branches that the IL import builds while it assembles rungs. Open items, the
// branch stack and other branches share them and their elements freely, so no branch owns another: the pool
// frees them all at once and leaves the elements alone.
class RungBranchPool {
public:
    RungBranchPool() = default;
    ~RungBranchPool();
    RungBranchPool(const RungBranchPool&) = delete;
    RungBranchPool& operator=(const RungBranchPool&) = delete;

    CLadderBranch* NewSeries(std::vector<CLadderNode*> members = {});
    CLadderBranch* NewParallel(std::vector<CLadderNode*> members = {});
    void Clear();

    // The same tree in new branch objects that the pool does not keep, for a diagram to take over.
    static CLadderNode* CopyTree(CLadderNode* tree);

    static bool IsSeries(const CLadderNode* node);
    static bool IsParallel(const CLadderNode* node);
    static std::vector<CLadderNode*>& MembersOf(CLadderNode* branch);

    // Whether the predicate holds for the item or anything in it. Shared branches are visited once, so items
    // that share parts cannot make the walk grow beyond their size.
    template <class Predicate> static bool AnyNode(CLadderNode* item, Predicate predicate);
    // An element that is a coil or a box anywhere in the item.
    static bool HoldsOutput(CLadderNode* item);
    static bool HoldsRet(CLadderNode* item);
    // Whether `target` is the item or stands anywhere in it: putting the item into the target would make a
    // branch that holds itself.
    static bool Reaches(CLadderNode* item, const CLadderNode* target);

private:
    CLadderBranch* Keep(std::unique_ptr<CLadderBranch> branch, std::vector<CLadderNode*> members);

    std::vector<std::unique_ptr<CLadderBranch>> m_branches;
};

template <class Predicate> bool RungBranchPool::AnyNode(CLadderNode* item, Predicate predicate) {
    if (!item->IsBranch())
        return predicate(item);
    QSet<const CLadderNode*> visited;
    std::vector<CLadderNode*> pending{item};
    while (!pending.empty()) {
        CLadderNode* node = pending.back();
        pending.pop_back();
        if (visited.contains(node))
            continue;
        visited.insert(node);
        if (predicate(node))
            return true;
        if (node->IsBranch())
            pending.insert(pending.end(), MembersOf(node).begin(), MembersOf(node).end());
    }
    return false;
}
