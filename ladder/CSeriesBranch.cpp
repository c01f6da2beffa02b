/*
 * Finds a series branch's outer ends and the branch that directly holds a node. The ends come from
 * the first and last members; a null or missing member yields null.
 */
#include "ladder/CSeriesBranch.h"

#include "ladder/NodeTypeIds.h"

#include <algorithm>
#include <utility>

CSeriesBranch::CSeriesBranch() : CLadderBranch(NodeTypeId::SeriesBranch) {}

CLadderNode* CSeriesBranch::FindLeftEnd() const {
    const auto& members = GetMembers();
    return members.empty() || !members.front() ? nullptr : members.front()->GetLeft();
}

CLadderNode* CSeriesBranch::FindRightEnd() const {
    const auto& members = GetMembers();
    return members.empty() || !members.back() ? nullptr : members.back()->GetRight();
}

// Returns this branch when the node is a direct member, otherwise searches nested parallel
// branches only. The two branch kinds alternate, so this reaches every depth. Returns null when
// the node is not found.
CLadderNode* CSeriesBranch::FindParentOf(const CLadderNode* node) {
    const auto& members = std::as_const(*this).GetMembers();
    if (std::ranges::find(members, node) != members.end())
        return this;
    for (CLadderNode* member : members) {
        if (!member->IsBranch() || member->GetNodeTypeId() != NodeTypeId::ParallelBranch)
            continue;
        if (CLadderNode* found = member->FindParentOf(node))
            return found;
    }
    return nullptr;
}
