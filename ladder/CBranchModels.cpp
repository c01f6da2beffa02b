/*
 * Lays out an entity's branch tree when it is a ladder branch, ignoring any other entity.
 */
#include "ladder/CBranchModels.h"

#include "ladder/BranchTreeLayout.h"
#include "ladder/CLadderBranch.h"

void CBranchModel::Layout(CVisualEntity* entity, CDC* dc) const {
    if (auto* branch = dynamic_cast<CLadderBranch*>(entity))
        LayoutBranchTree(*this, branch, dc);
}
