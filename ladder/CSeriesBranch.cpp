#include "ladder/CSeriesBranch.h"

#include "ladder/NodeTypeIds.h"

#include <algorithm>

CSeriesBranch::CSeriesBranch() : CLadderBranch(NodeTypeId::SeriesBranch) {}

CLadderNode* CSeriesBranch::GetLeft() const {
    const auto& members = GetMembers();
    return members.empty() || !members.front() ? nullptr : members.front()->GetLeft();
}

CLadderNode* CSeriesBranch::GetRight() const {
    const auto& members = GetMembers();
    return members.empty() || !members.back() ? nullptr : members.back()->GetRight();
}

CLadderNode* CSeriesBranch::FindBranchOf(const CLadderNode* junction) {
    if (junction == GetLeft() || junction == GetRight())
        return this;
    for (CLadderNode* member : GetMembers()) {
        if (junction == member->GetLeft() || junction == member->GetRight())
            return this;
        if (member->IsBranch() && member->GetNodeTypeId() == NodeTypeId::ParallelBranch) {
            if (CLadderNode* found = member->FindBranchOf(junction))
                return found;
        }
    }
    return nullptr;
}

CLadderNode* CSeriesBranch::FindParentOf(const CLadderNode* node) {
    const auto& members = GetMembers();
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
