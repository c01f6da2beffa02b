#include "codegen/RungFolds.h"

namespace {

constexpr int kStlNodeType = 14;

bool IsStl(const CLadderNode* node) {
    return !node->IsBranch() && node->GetNodeTypeId() == kStlNodeType;
}

// A series contributes its members, anything else itself.
void AppendItem(std::vector<CLadderNode*>& members, CLadderNode* item) {
    if (!RungBranchPool::IsSeries(item)) {
        members.push_back(item);
        return;
    }
    auto& taken = RungBranchPool::MembersOf(item);
    members.insert(members.end(), taken.begin(), taken.end());
    taken.clear();
}

} // namespace

template <class Merge> std::vector<CLadderNode*> RungFolds::Fold(const std::vector<CLadderNode*>& items, Merge merge) {
    std::vector<CLadderNode*> finished;
    if (items.empty())
        return finished;
    CLadderNode* current = items.front();
    for (size_t i = 1; i < items.size(); ++i) {
        if (CLadderNode* merged = merge(current, items[i])) {
            current = merged;
        } else {
            finished.push_back(current);
            current = items[i];
        }
    }
    finished.push_back(current);
    return finished;
}

std::vector<CLadderNode*> RungFolds::FoldSharedPrefixes(const std::vector<CLadderNode*>& items) {
    return Fold(items, [this](CLadderNode* a, CLadderNode* b) { return MergeSharedPrefix(a, b); });
}

std::vector<CLadderNode*> RungFolds::FoldStepBlocks(const std::vector<CLadderNode*>& items) {
    return Fold(items, [this](CLadderNode* a, CLadderNode* b) { return MergeStepBlock(a, b); });
}

CLadderNode* RungFolds::MergeSharedPrefix(CLadderNode* older, CLadderNode* newer) {
    if (RungBranchPool::IsParallel(older) && RungBranchPool::IsSeries(newer)) {
        if (RungBranchPool::Reaches(newer, older))
            return nullptr;
        auto& paths = RungBranchPool::MembersOf(older);
        if (!paths.empty() && RungBranchPool::IsSeries(paths.back())) {
            if (CLadderNode* merged = MergeSharedPrefix(paths.back(), newer)) {
                paths.back() = merged;
                return older;
            }
        }
        AddAsPath(older, newer);
        return older;
    }
    if (!RungBranchPool::IsSeries(older) || !RungBranchPool::IsSeries(newer))
        return nullptr;
    auto& a = RungBranchPool::MembersOf(older);
    auto& b = RungBranchPool::MembersOf(newer);
    if (a.empty() || b.empty() || a.front() != b.front())
        return nullptr;
    size_t shared = 1;
    while (shared < a.size() && shared < b.size() && a[shared] == b[shared])
        ++shared;
    CLadderBranch* result = m_pool.NewSeries({a.begin(), a.begin() + qsizetype(shared)});
    a.erase(a.begin(), a.begin() + qsizetype(shared));
    b.erase(b.begin(), b.begin() + qsizetype(shared));
    auto& members = result->GetMembers();
    if (a.empty()) {
        // The newer item goes on after the part it shares.
        AppendItem(members, newer);
    } else if (a.size() == 1) {
        CLadderNode* rest = a.front();
        a.clear();
        if (CLadderNode* merged = MergeSharedPrefix(rest, newer)) {
            members.push_back(merged);
        } else {
            CLadderBranch* paths = m_pool.NewParallel({rest});
            AddAsPath(paths, newer);
            members.push_back(paths);
        }
    } else {
        CLadderBranch* paths = m_pool.NewParallel({older});
        AddAsPath(paths, newer);
        members.push_back(paths);
    }
    return result;
}

CLadderNode* RungFolds::MergeStepBlock(CLadderNode* first, CLadderNode* next) {
    if (IsStl(first)) {
        CLadderBranch* result = m_pool.NewSeries({first});
        AppendItem(result->GetMembers(), next);
        return result;
    }
    if (!RungBranchPool::IsSeries(first))
        return nullptr;
    auto& a = RungBranchPool::MembersOf(first);
    if (a.empty() || !IsStl(a.front()))
        return nullptr;
    const bool nextIsBody =
        RungBranchPool::IsSeries(next) &&
        (RungBranchPool::MembersOf(next).empty() || !IsStl(RungBranchPool::MembersOf(next).front())) &&
        !RungBranchPool::HoldsRet(first);
    const bool nextIsElement = !next->IsBranch() && !IsStl(next);
    if ((!nextIsBody && !nextIsElement) || RungBranchPool::Reaches(next, first))
        return nullptr;
    size_t steps = 1;
    while (steps < a.size() && IsStl(a[steps]))
        ++steps;
    const size_t body = a.size() - steps;
    if (body == 0) {
        AppendItem(a, next);
    } else if (body == 1) {
        CLadderNode*& member = a.back();
        if (RungBranchPool::IsParallel(member))
            RungBranchPool::MembersOf(member).push_back(next);
        else
            member = m_pool.NewParallel({member, next});
    } else {
        CLadderBranch* bodySeries = m_pool.NewSeries({a.begin() + qsizetype(steps), a.end()});
        a.erase(a.begin() + qsizetype(steps), a.end());
        a.push_back(m_pool.NewParallel({bodySeries, next}));
    }
    return first;
}

void RungFolds::AddAsPath(CLadderNode* parallel, CLadderNode* series) {
    auto& members = RungBranchPool::MembersOf(series);
    auto& paths = RungBranchPool::MembersOf(parallel);
    if (members.size() > 1)
        paths.push_back(series);
    else if (members.size() == 1)
        paths.push_back(members.front());
}
