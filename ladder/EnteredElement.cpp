/*
 * Places a typed element in its target's diagram within one NetworkEdit::Run step. At a slot the
 * element is inserted and selected, and selection moves on to a junction to its right. Otherwise
 * the element is placed beside the target, the target is deleted and the element is selected.
 */
#include "ladder/EnteredElement.h"

#include "ladder/CLadderDiagram.h"
#include "ladder/CLadderNode.h"
#include "ladder/LadderEditStringIds.h"
#include "ladder/NetworkEdit.h"
#include "ladder/NodeTypeIds.h"

namespace {

// Undo-step name id for replacing an element.
constexpr int kEditNode = 534;

void Activate(CLadderDiagram& diagram, CLadderNode* node) {
    diagram.SetActiveChild(node);
    node->Select();
}

} // namespace

QString PlaceEnteredElement(std::unique_ptr<CLadderNode> element, CLadderNode& target) {
    auto* diagram = dynamic_cast<CLadderDiagram*>(target.GetParent());
    if (!element || !diagram)
        return {};
    element->SetParent(diagram);
    CLadderNode* placed = element.get();
    // Ids from the structural band up mark a slot, so the element is inserted there instead of
    // replacing the target.
    const bool slot = target.GetNodeTypeId() >= NodeTypeId::StructuralBandFirst;
    QString refusal;
    NetworkEdit::Run(
        *diagram, slot ? LadderEditText::InsertNode : kEditNode,
        [&] {
            diagram->RebuildBranchTree();
            if (!diagram->PlaceNode(std::move(element), &target))
                return false;
            if (slot) {
                Activate(*diagram, placed);
                const auto& right = placed->GetRightNeighbours();
                if (!right.empty() && right.front()->IsJunction())
                    Activate(*diagram, right.front());
                return true;
            }
            diagram->RebuildBranchTree();
            Activate(*diagram, &target);
            if (!diagram->DeleteActiveNode())
                return false;
            Activate(*diagram, placed);
            return true;
        },
        refusal);
    return refusal;
}
