#pragma once
#include "codegen/RungParts.h"

#include <cstddef>
#include <vector>

class CLadderNode;

// From folded rung items to the branch trees the diagrams take.
namespace RungTree {

// Whether the rungs can become diagrams: every part stands once in them all (no branch holds itself, no element
// sits in two places), no element is in a diagram yet, and no rung has more than `maxElements` elements.
bool CanInstall(RungPool& pool, const std::vector<RungPart*>& rungs, size_t maxElements);

// The rung as a tree of its elements in new series and parallel branches that nothing else holds, for
// CLadderDiagram::InstallBranchTree. A parallel of one path is that path in series: the same ladder, which the
// diagram's graph can hold.
CLadderNode* LadderTree(const RungPart* rung);

} // namespace RungTree
