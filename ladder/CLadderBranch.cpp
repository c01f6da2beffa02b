#include "ladder/CLadderBranch.h"

#include "ladder/NodeTypeIds.h"

#include <algorithm>

namespace {

bool IsParallelBranch(const CLadderNode* node) {
    return node->IsBranch() && node->GetNodeTypeId() == NodeTypeId::ParallelBranch;
}

} // namespace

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

void CLadderBranch::AddMember(CLadderNode* member) {
    m_members.push_back(member);
    m_facts.reset();
}

const CLadderBranch::TreeFacts& CLadderBranch::Facts() const {
    if (!m_facts)
        LearnFacts();
    return *m_facts;
}

void CLadderBranch::LearnFacts() const {
    struct Frame {
        const CLadderBranch* branch;
        size_t next;
    };
    std::vector<Frame> stack{{this, 0}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const std::vector<CLadderNode*>& members = frame.branch->m_members;
        if (frame.next < members.size()) {
            const CLadderNode* member = members[frame.next++];
            if (member && member->IsBranch() && !static_cast<const CLadderBranch*>(member)->m_facts)
                stack.push_back({static_cast<const CLadderBranch*>(member), 0});
            continue;
        }
        const CLadderBranch* branch = frame.branch;
        TreeFacts facts{branch->FindLeftEnd(), branch->FindRightEnd()};
        for (const CLadderNode* member : members) {
            if (!member)
                continue;
            facts.coil = facts.coil || member->IsCoil();
            facts.ret = facts.ret || member->IsRet();
            facts.box = facts.box || member->IsBox();
        }
        branch->m_facts = facts;
        stack.pop_back();
    }
}

CLadderNode* CLadderBranch::FindBranchOf(const CLadderNode* junction) {
    CLadderNode* found = nullptr;
    OfferEnds(this, [&](CLadderNode* owner, const CLadderNode* end) {
        if (end != junction)
            return false;
        found = owner;
        return true;
    });
    return found;
}

// A parallel branch offers its own ends, then each member in turn as a tree of its own; a series branch offers
// its own ends, then the ends of each member as its own, going into parallel members after their ends; a
// plain node offers its two ends.
bool CLadderBranch::OfferEnds(CLadderNode* top, const EndOffer& offer) {
    struct Frame {
        CLadderBranch* branch;
        size_t next;
    };
    std::vector<Frame> stack;
    const auto enter = [&](CLadderNode* node) {
        if (offer(node, node->GetLeft()) || offer(node, node->GetRight()))
            return true;
        if (node->IsBranch())
            stack.push_back({static_cast<CLadderBranch*>(node), 0});
        return false;
    };
    if (!top || enter(top))
        return top != nullptr;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        CLadderBranch* branch = frame.branch;
        if (frame.next >= branch->m_members.size()) {
            stack.pop_back();
            continue;
        }
        CLadderNode* member = branch->m_members[frame.next++];
        if (!member)
            continue;
        if (IsParallelBranch(branch)) {
            if (enter(member))
                return true;
            continue;
        }
        if (offer(branch, member->GetLeft()) || offer(branch, member->GetRight()))
            return true;
        if (IsParallelBranch(member) && enter(member))
            return true;
    }
    return false;
}
