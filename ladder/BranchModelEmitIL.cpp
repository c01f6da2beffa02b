// The IL of the two branch kinds: the context each member stands in, the stack instructions of output branches
// and the block instructions that join a branch to what stands before it.
#include "ladder/CBranchModels.h"
#include "ladder/CLadderBranch.h"
#include "ladder/EmissionStringIds.h"
#include "ladder/IlEmission.h"
#include "ladder/WireContext.h"

#include <algorithm>

namespace {

using namespace WireContext;

constexpr int StlType = 14;
constexpr int AnbCode = 22;
constexpr int OrbCode = 23;
constexpr int MpsCode = 24;
constexpr int MrdCode = 25;
constexpr int MppCode = 26;

bool IsStl(const CLadderNode* node) {
    return !node->IsBranch() && node->GetNodeTypeId() == StlType;
}

// The first plain element of a branch: where an error of the branch itself is shown.
CLadderNode* FirstElement(CLadderNode* node) {
    while (node->IsBranch()) {
        const auto& members = static_cast<CLadderBranch*>(node)->GetMembers();
        if (members.empty())
            break;
        node = members.front();
    }
    return node;
}

// A series member's context: the first by the series' own, the last towards the right rail, a middle one in
// series unless it follows a step.
int SeriesMemberContext(size_t index, size_t count, int context, const CLadderNode* previous) {
    if (index == 0)
        return context == Network || context == StepOutput || context == BlockStart || context == Parallel ? BlockStart
                                                                                                           : Series;
    if (index + 1 == count)
        return context == Network || context == StackOutput || context == StepOutput ? Output : Series;
    return IsStl(previous) ? BlockStart : Series;
}

// Whether the output branches of a parallel start new blocks after a step: a parallel that directly follows an
// STL in the network's series while the network is a step ladder.
bool FollowsStep(const CLadderNode* parallel, const CLadderNode* parent, int parentContext,
                 const IlEmission& emission) {
    if (!emission.IsStepLadder() || parentContext != Network || !parent || !parent->IsBranch() ||
        parent->GetNodeTypeId() != NodeTypeId::SeriesBranch)
        return false;
    const auto& siblings = static_cast<const CLadderBranch*>(parent)->GetMembers();
    const auto self = std::find(siblings.begin(), siblings.end(), parallel);
    return self != siblings.end() && self != siblings.begin() && IsStl(*(self - 1));
}

} // namespace

bool CSeriesBranchModel::EmitIL(CLadderNode* entity, CLadderNode* parent, int parentContext, int context,
                                QStringList& lines, IlEmission& emission) const {
    if (!entity->IsBranch())
        return CLadderNodeModel::EmitIL(entity, parent, parentContext, context, lines, emission);
    const auto& members = static_cast<CLadderBranch*>(entity)->GetMembers();
    for (size_t i = 1; i + 1 < members.size(); ++i) {
        if (IsStl(members[i]) && !IsStl(members[i - 1])) {
            emission.Report(members[i], EmissionStringId::MisplacedStl);
            return false;
        }
    }
    for (size_t i = 0; i < members.size(); ++i) {
        const int memberContext = SeriesMemberContext(i, members.size(), context, i > 0 ? members[i - 1] : nullptr);
        if (!emission.Emit(members[i], entity, context, memberContext, lines))
            return false;
    }
    if (context == Parallel) {
        if (!emission.AppendInstruction(OrbCode, FirstElement(entity), lines))
            return false;
        emission.CloseBlock();
    }
    return true;
}

bool CParallelBranchModel::EmitIL(CLadderNode* entity, CLadderNode* parent, int parentContext, int context,
                                  QStringList& lines, IlEmission& emission) const {
    if (!entity->IsBranch())
        return CLadderNodeModel::EmitIL(entity, parent, parentContext, context, lines, emission);
    const auto& members = static_cast<CLadderBranch*>(entity)->GetMembers();
    const bool afterStep = context == Output && FollowsStep(entity, parent, parentContext, emission);
    bool stackOpen = false;
    for (size_t i = 0; i < members.size(); ++i) {
        CLadderNode* member = members[i];
        int memberContext = i == 0 ? BlockStart : Parallel;
        if (context == Output) {
            const bool series = member->IsBranch() && member->GetNodeTypeId() == NodeTypeId::SeriesBranch;
            const bool first = i == 0;
            const bool last = i + 1 == members.size();
            int stackCode = 0;
            if (!series) {
                memberContext = Output;
                if (stackOpen && !first)
                    stackCode = last ? MppCode : MrdCode;
            } else if (afterStep) {
                memberContext = StepOutput;
            } else {
                memberContext = StackOutput;
                if (stackOpen)
                    stackCode = last ? MppCode : MrdCode;
                else if (!last) {
                    stackCode = MpsCode;
                    stackOpen = true;
                    emission.OpenBlock();
                }
            }
            if (stackCode != 0 && !emission.AppendInstruction(stackCode, FirstElement(member), lines))
                return false;
        }
        if (!emission.Emit(member, entity, context, memberContext, lines))
            return false;
    }
    if (context == Series) {
        if (!emission.AppendInstruction(AnbCode, FirstElement(entity), lines))
            return false;
        emission.CloseBlock();
    }
    return true;
}
