#include "ladder/CLadderBranch.h"

#include <algorithm>

// Deletes the branches below without recursion, so a deeply nested tree cannot exhaust the call stack: each
// branch gives up its branch members before it is deleted.
CLadderBranch::~CLadderBranch() {
    std::vector<CLadderBranch*> pending;
    const auto takeBranches = [&pending](std::vector<CLadderNode*>& members) {
        for (CLadderNode* member : members) {
            if (member->IsBranch())
                pending.push_back(static_cast<CLadderBranch*>(member));
        }
        members.clear();
    };
    takeBranches(m_members);
    while (!pending.empty()) {
        CLadderBranch* branch = pending.back();
        pending.pop_back();
        takeBranches(branch->m_members);
        delete branch;
    }
}

bool CLadderBranch::IsCoil() const {
    return std::ranges::any_of(m_members, [](const CLadderNode* member) { return member->IsCoil(); });
}

bool CLadderBranch::IsRet() const {
    return std::ranges::any_of(m_members, [](const CLadderNode* member) { return member->IsRet(); });
}

bool CLadderBranch::IsBox() const {
    return std::ranges::any_of(m_members, [](const CLadderNode* member) { return member->IsBox(); });
}
