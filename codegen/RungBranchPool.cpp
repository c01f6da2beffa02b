/*
 * Owns the branch objects the IL import builds in m_branches and hands out raw pointers to them;
 * its static helpers classify nodes and walk branch trees, marking the branches they visit. Pool
 * branches are torn down by Clear, which the destructor also runs. CopyTree alone makes branches
 * that the pool does not hold.
 */
#include "codegen/RungBranchPool.h"

#include "ladder/CParallelBranch.h"
#include "ladder/CSeriesBranch.h"
#include "ladder/NodeTypeIds.h"

RungBranchPool::~RungBranchPool() {
    Clear();
}

CLadderBranch* RungBranchPool::NewSeries(std::vector<CLadderNode*> members) {
    return Keep(std::make_unique<CSeriesBranch>(), std::move(members));
}

CLadderBranch* RungBranchPool::NewParallel(std::vector<CLadderNode*> members) {
    return Keep(std::make_unique<CParallelBranch>(), std::move(members));
}

CLadderBranch* RungBranchPool::Keep(std::unique_ptr<CLadderBranch> branch, std::vector<CLadderNode*> members) {
    branch->GetMembers() = std::move(members);
    return m_branches.emplace_back(std::move(branch)).get();
}

void RungBranchPool::Clear() {
    // A branch deletes the branches it holds; these are the pool's.
    for (const auto& branch : m_branches)
        branch->GetMembers().clear();
    m_branches.clear();
}

CLadderNode* RungBranchPool::CopyTree(CLadderNode* tree) {
    // Elements are not copied: the copy holds the same element nodes as the source tree.
    if (!tree->IsBranch())
        return tree;
    std::unique_ptr<CLadderBranch> copy;
    // Any branch that is not a series is rebuilt as a parallel.
    if (IsSeries(tree))
        copy = std::make_unique<CSeriesBranch>();
    else
        copy = std::make_unique<CParallelBranch>();
    for (CLadderNode* member : MembersOf(tree))
        copy->AddMember(CopyTree(member));
    // The caller gets the root; nested copies are reachable only through their parents' member
    // lists.
    return copy.release();
}

bool RungBranchPool::IsSeries(const CLadderNode* node) {
    return node->IsBranch() && node->GetNodeTypeId() == NodeTypeId::SeriesBranch;
}

bool RungBranchPool::IsParallel(const CLadderNode* node) {
    return node->IsBranch() && node->GetNodeTypeId() == NodeTypeId::ParallelBranch;
}

std::vector<CLadderNode*>& RungBranchPool::MembersOf(CLadderNode* branch) {
    // The node must be a branch; the cast is not checked.
    return static_cast<CLadderBranch*>(branch)->GetMembers();
}

bool RungBranchPool::HoldsOutput(CLadderNode* item) {
    // Branch nodes never count here, only elements.
    return AnyNode(item,
                   [](const CLadderNode* node) { return !node->IsBranch() && (node->IsCoil() || node->IsBox()); });
}

bool RungBranchPool::HoldsRet(CLadderNode* item) {
    return AnyNode(item, [](const CLadderNode* node) { return !node->IsBranch() && node->IsRet(); });
}

bool RungBranchPool::Reaches(CLadderNode* item, const CLadderNode* target) {
    return AnyNode(item, [target](const CLadderNode* node) { return node == target; });
}
