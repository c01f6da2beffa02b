/*
 * Builds the nested test rung by appending nodes to the diagram's node list and linking them both
 * ways. Levels are opened inward and their merges collected. The innermost contact is then chained
 * back out through the merges to the right rail.
 */
#include "NestedRung.h"

#include "ladder/CLadderDiagram.h"
#include "ladder/NodeTypeIds.h"

#include <vector>

std::unique_ptr<CLadderDiagram> NestedRung(int levels) {
    auto diagram = std::make_unique<CLadderDiagram>();
    const auto add = [&](int typeId) { return diagram->GetNodes().AddTail(std::make_unique<CLadderNode>(typeId)); };
    // Each link is recorded on both nodes, so the graph reads the same from either side.
    const auto link = [](CLadderNode* left, CLadderNode* right) {
        left->GetRightNeighbours().push_back(right);
        right->GetLeftNeighbours().push_back(left);
    };
    const auto contact = [&](CLadderNode* from) {
        CLadderNode* element = add(1);
        CLadderNode* end = add(NodeTypeId::Junction);
        link(from, element);
        link(element, end);
        return end;
    };
    CLadderNode* entry = add(NodeTypeId::Junction);
    link(&diagram->GetLeftRail(), entry);
    std::vector<CLadderNode*> merges;
    for (int level = 0; level < levels; ++level) {
        CLadderNode* split = contact(entry);
        CLadderNode* nested = add(NodeTypeId::Junction);
        CLadderNode* other = add(NodeTypeId::Junction);
        link(split, nested);
        link(split, other);
        merges.push_back(add(NodeTypeId::Junction));
        link(contact(other), merges.back());
        entry = nested;
    }
    CLadderNode* exit = contact(entry);
    // Merges are walked from innermost outward; with zero levels the single contact's end joins
    // the right rail directly.
    for (auto merge = merges.rbegin(); merge != merges.rend(); ++merge) {
        link(exit, *merge);
        exit = *merge;
    }
    link(exit, &diagram->GetRightRail());
    return diagram;
}
