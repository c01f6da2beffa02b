/*
 * Finds the split and merge junctions around a set of parallel paths, and the branch that directly
 * holds a node. The ends are read through the first path, whose start and end junctions sit
 * between the paths and the split or merge junction.
 */
#include "ladder/CParallelBranch.h"

#include "ladder/NodeTypeIds.h"

#include <algorithm>
#include <utility>

CParallelBranch::CParallelBranch() : CLadderBranch(NodeTypeId::ParallelBranch) {}

CLadderNode* CParallelBranch::FindLeftEnd() const {
    const auto& members = GetMembers();
    CLadderNode* pathStart = members.empty() ? nullptr : members.front()->GetLeft();
    return pathStart ? pathStart->GetLeft() : nullptr;
}

CLadderNode* CParallelBranch::FindRightEnd() const {
    const auto& members = GetMembers();
    CLadderNode* pathEnd = members.empty() ? nullptr : members.front()->GetRight();
    return pathEnd ? pathEnd->GetRight() : nullptr;
}

// Returns this branch when the node is a direct member. Otherwise it searches nested series
// branches only, which in turn search their parallel branches. Returns null when not found or when
// there are no members.
CLadderNode* CParallelBranch::FindParentOf(const CLadderNode* node) {
    const auto& members = std::as_const(*this).GetMembers();
    if (std::ranges::find(members, node) != members.end())
        return this;
    for (CLadderNode* member : members) {
        if (!member->IsBranch() || member->GetNodeTypeId() != NodeTypeId::SeriesBranch)
            continue;
        if (CLadderNode* found = member->FindParentOf(node))
            return found;
    }
    return nullptr;
}
