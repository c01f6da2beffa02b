// The editing half of CLadderDiagramModel: mouse selection, parallel links, the edit commands and their enable
// rules.
#include "ladder/CDragDropDataObject.h"
#include "ladder/CLadderDiagram.h"
#include "ladder/CLadderDiagramModel.h"
#include "ladder/CLogicProg.h"
#include "ladder/LadderClipboard.h"
#include "ladder/LadderEditStringIds.h"
#include "ladder/LadderModelDrag.h"
#include "ladder/LadderNodeTypes.h"
#include "ladder/LadderViewPort.h"
#include "ladder/NetworkEdit.h"
#include "ladder/NodeTypeIds.h"
#include "platform/ReportException.h"

#include <QMimeData>
#include <algorithm>
#include <exception>

namespace {

// The key flag of the left mouse button.
constexpr unsigned kLeftButton = 0x0001;

// A node without a model is never hit.
bool Hits(CLadderNode* node, int x, int y) {
    const CVisualModel* model = node->GetModel();
    return model && model->HitTest(node, x, y);
}

// Makes the point relative to the diagram; false when it lies outside it.
bool ToDiagramPoint(const CVisualModel& model, CLadderDiagram& diagram, int& x, int& y) {
    // The diagram is tested in parent coordinates, then the point is shifted: with display left 40
    // and top 100, point (75, 130) becomes (35, 30).
    if (!model.HitTest(&diagram, x, y))
        return false;
    x -= diagram.GetDisplayRect().left;
    y -= diagram.GetDisplayRect().top;
    return true;
}

// The node becomes both the diagram's active child and selected.
void Activate(CLadderDiagram& diagram, CLadderNode* node) {
    diagram.SetActiveChild(node);
    node->Select();
}

// The left rail is tried first, and at most one rail is activated. Callers keep testing
// afterwards, so a junction or element hit later becomes the active child instead.
bool SelectHitRail(CLadderDiagram& diagram, int x, int y) {
    for (CLadderNode* rail : {&diagram.GetLeftRail(), &diagram.GetRightRail()}) {
        if (Hits(rail, x, y)) {
            Activate(diagram, rail);
            return true;
        }
    }
    return false;
}

// Returns the first junction under the point, in list order.
CLadderNode* HitJunction(CLadderDiagram& diagram, int x, int y) {
    const auto& nodes = diagram.GetNodes();
    const auto found = std::ranges::find_if(nodes, [&](CLadderNode* node) { return node->IsJunction() && Hits(node, x, y); });
    return found == nodes.end() ? nullptr : *found;
}

// What a link dragged from a junction points at: a junction, another node, the right rail, or nothing.
CLadderNode* LinkTarget(CLadderDiagram& diagram, int x, int y) {
    // Junctions win over any node they overlap; after them comes the first node of any kind in
    // list order, and the right rail is tried last.
    if (CLadderNode* junction = HitJunction(diagram, x, y))
        return junction;
    for (CLadderNode* node : diagram.GetNodes()) {
        if (Hits(node, x, y))
            return node;
    }
    return Hits(&diagram.GetRightRail(), x, y) ? &diagram.GetRightRail() : nullptr;
}

// Null when nothing is active or when the active child is not a ladder node.
CLadderNode* ActiveNode(const CLadderDiagram& diagram) {
    return dynamic_cast<CLadderNode*>(diagram.GetActiveChild());
}

// May be null, and every caller that sets the mouse mode or needs the unit checks for that.
CLogicProg* Unit(const CLadderDiagram& diagram) {
    return NetworkEdit::UnitOf(diagram);
}

// The kinds of active node that a paste can go to.
bool IsElementOrSlot(int id) {
    return NodeTypeId::IsInstruction(id) || id == NodeTypeId::Junction || id == NodeTypeId::EmptyWire;
}

bool IsRail(int id) {
    return id == NodeTypeId::LeftRail || id == NodeTypeId::RightRail;
}

} // namespace

void CLadderDiagramModel::OnLButtonDown(CVisualEntity* entity, QWidget* view, unsigned flags, int x, int y) const {
    auto* diagram = dynamic_cast<CLadderDiagram*>(entity);
    if (!diagram || !ToDiagramPoint(*this, *diagram, x, y))
        return;
    CLogicProg* unit = Unit(*diagram);
    const auto setMode = [unit](int mode) {
        if (unit)
            unit->SetMouseMode(mode);
    };
    // Each press starts from idle, so a link drag always needs a fresh press on a junction.
    setMode(CLogicProg::MouseIdle);
    SelectHitRail(*diagram, x, y);
    // A junction takes the press, sets the on-junction mode that a drag needs, and gathers its
    // parallel targets.
    if (CLadderNode* junction = HitJunction(*diagram, x, y)) {
        Activate(*diagram, junction);
        if (const CVisualModel* model = junction->GetModel())
            model->OnLButtonDown(junction, view, flags, x, y);
        setMode(CLogicProg::MouseOnJunction);
        diagram->CollectParallelTargets(junction);
        return;
    }
    setMode(CLogicProg::MouseElsewhere);
    // Every instruction or empty wire under the point is activated in turn and gets the press, so
    // with overlaps the last one in list order stays active.
    for (CLadderNode* node : diagram->GetNodes()) {
        const int id = node->GetNodeTypeId();
        if ((NodeTypeId::IsInstruction(id) || id == NodeTypeId::EmptyWire) && Hits(node, x, y)) {
            Activate(*diagram, node);
            node->GetModel()->OnLButtonDown(node, view, flags, x, y);
        }
    }
}

std::vector<CLadderNode*> CLadderDiagramModel::LinkEnds(CLadderDiagram& diagram, CLadderNode* junction,
                                                        CLadderNode* target) {
    // Empty when the pressed junction has no branch, when the target is missing, or when the
    // target is the pressed junction itself.
    CLadderNode* branch = diagram.FindBranchOf(junction);
    if (!branch || !target || target == junction)
        return {};
    // A target inside the same branch is the single end.
    if (branch->FindBranchOf(target) == branch)
        return {target};
    // Outside the branch, only the right rail is accepted. It expands to each link candidate,
    // other than the pressed junction, that leads to the rail and lies in the same branch.
    // Example: pressing J1 and releasing on the rail, with candidates J2 and J3 in J1's branch,
    // gives {J2, J3}.
    if (target != &diagram.GetRightRail())
        return {};
    std::vector<CLadderNode*> ends;
    for (CLadderNode* candidate : diagram.GetLinkCandidates()) {
        if (candidate != junction && candidate->LeadsToRightRail() && branch->FindBranchOf(candidate) == branch)
            ends.push_back(candidate);
    }
    return ends;
}

void CLadderDiagramModel::OnMouseMove(CVisualEntity* entity, QWidget* view, unsigned flags, int x, int y) const {
    auto* diagram = dynamic_cast<CLadderDiagram*>(entity);
    if (!diagram || !ToDiagramPoint(*this, *diagram, x, y))
        return;
    CLadderNode* active = ActiveNode(*diagram);
    // With no active node, or on an empty rung, there is nothing to drag.
    if (!active || !diagram->GetRoot())
        return;
    // Recorded for any active node, before the junction-only link handling.
    diagram->SetDragOffset(x, y);
    CLogicProg* unit = Unit(*diagram);
    if (!active->IsJunction() || !unit)
        return;
    CLadderNode* target = LinkTarget(*diagram, x, y);
    // The drag turns into a link only when exactly the left button flag is set, the pointer is off
    // the pressed junction, and a press set the on-junction mode.
    if (flags == kLeftButton && target != active && unit->GetMouseMode() == CLogicProg::MouseOnJunction)
        unit->SetMouseMode(CLogicProg::MouseLinking);
    // The link cursor appears only over a junction or the right rail that LinkEnds accepts;
    // otherwise the cursor is left unchanged here.
    const bool linkable = target && (target->IsJunction() || target == &diagram->GetRightRail());
    if (unit->GetMouseMode() == CLogicProg::MouseLinking && linkable && !LinkEnds(*diagram, active, target).empty()) {
        if (LadderViewPort* port = LadderViewPort::Installed())
            port->SetCursor(view, kLinkCursorId);
    }
}

void CLadderDiagramModel::OnLButtonUp(CVisualEntity* entity, QWidget*, unsigned, int x, int y) const {
    auto* diagram = dynamic_cast<CLadderDiagram*>(entity);
    if (!diagram || !ToDiagramPoint(*this, *diagram, x, y))
        return;
    CLadderNode* junction = ActiveNode(*diagram);
    CLogicProg* unit = Unit(*diagram);
    // Only a release that ends a link drag started on a junction does anything, including clearing
    // the candidates.
    if (!junction || !junction->IsJunction() || !unit || unit->GetMouseMode() != CLogicProg::MouseLinking)
        return;
    CLadderNode* target = LinkTarget(*diagram, x, y);
    if (target && (target->IsJunction() || target == &diagram->GetRightRail())) {
        const CRect& pressed = junction->GetDisplayRect();
        // A release above the middle of the pressed junction's rect opens the branch in front.
        // With top 100 and bottom 120 the middle is 110, so y 105 is in front and y 115 is not.
        const bool front = y < (pressed.top + pressed.bottom) / 2;
        // Each end is linked in its own undo step.
        for (CLadderNode* end : LinkEnds(*diagram, junction, target)) {
            CLadderNode* wire = nullptr;
            NetworkEdit::Run(*diagram, LadderEditText::InsertParallelLink, [&] {
                // The tree is rebuilt and the branch checked again inside each step, because the
                // step before may have changed the rung; a failed check makes the step report
                // false.
                diagram->RebuildBranchTree();
                CLadderNode* branch = diagram->FindBranchOf(junction);
                if (!branch || branch->FindBranchOf(end) != branch)
                    return false;
                wire = diagram->OpenParallelBranch(junction, end, branch, front);
                return wire != nullptr;
            });
            // With several ends, the wire from the last successful step stays active.
            if (wire)
                Activate(*diagram, wire);
        }
    }
    // Candidates are dropped whether or not a link was made.
    diagram->ClearLinkCandidates();
}

void CLadderDiagramModel::OnLButtonDblClk(CVisualEntity* entity, QWidget* view, unsigned flags, int x, int y) const {
    auto* diagram = dynamic_cast<CLadderDiagram*>(entity);
    if (!diagram || !ToDiagramPoint(*this, *diagram, x, y))
        return;
    // Uses the same hit order as a press, but leaves the mouse mode untouched.
    SelectHitRail(*diagram, x, y);
    if (CLadderNode* junction = HitJunction(*diagram, x, y)) {
        Activate(*diagram, junction);
        junction->GetModel()->OnLButtonDblClk(junction, view, flags, x, y);
        return;
    }
    for (CLadderNode* node : diagram->GetNodes()) {
        const int id = node->GetNodeTypeId();
        if ((NodeTypeId::IsInstruction(id) || id == NodeTypeId::EmptyWire) && Hits(node, x, y)) {
            Activate(*diagram, node);
            node->GetModel()->OnLButtonDblClk(node, view, flags, x, y);
        }
    }
}

void CLadderDiagramModel::DeleteMultiSelection(CLadderDiagram& diagram) {
    // One rebuild serves the whole selection.
    diagram.RebuildBranchTree();
    // Deleting a path can take its empty-wire partner along, which then leaves the selection too.
    std::vector<CLadderNode*>& selection = diagram.GetMultiSelection();
    while (!selection.empty()) {
        // Nodes are taken from the front of the live list, since each deletion can shrink it.
        CLadderNode* node = selection.front();
        selection.erase(selection.begin());
        // Skips nodes that an earlier deletion has already removed.
        if (!diagram.Contains(node))
            continue;
        // Each node goes through the single-node delete by becoming active first.
        diagram.SetActiveChild(node);
        diagram.DeleteActiveNode();
    }
}

void CLadderDiagramModel::InsertAsStep(CLadderDiagram& diagram, QWidget* view, int nameStringId,
                                       const std::function<bool()>& insert) {
    // When the step fails, nothing is painted or opened.
    if (!NetworkEdit::Run(diagram, nameStringId, insert))
        return;
    if (LadderViewPort* port = LadderViewPort::Installed())
        port->PaintNow(view);
    // Whatever node the insert left active.
    CLadderNode* node = ActiveNode(diagram);
    CTextBox* operand = node ? node->GetOperands().GetHead() : nullptr;
    if (!operand)
        return;
    // A press at (0, 0) with no flags opens the operand for editing.
    if (const CVisualModel* model = operand->GetModel())
        model->OnLButtonDown(operand, view, 0, 0, 0);
}

bool CLadderDiagramModel::Drop(CLadderDiagram& diagram, QWidget* view, CDragDropDataObject* drop) const {
    // With no drop object or no data, the drop is not handled.
    if (!drop || !drop->GetData())
        return false;
    const std::optional<int32_t> id = LadderModelDrag::NodeTypeId(*drop->GetData());
    // Only a registered instruction type is accepted; anything else returns false.
    if (!id || !NodeTypeId::IsInstruction(*id) || !FindLadderNodeType(*id))
        return false;
    int x = drop->GetX();
    int y = drop->GetY();
    // A valid drop outside the diagram counts as handled and inserts nothing.
    if (!ToDiagramPoint(*this, diagram, x, y))
        return true;
    // The drop object keeps the diagram-relative point.
    drop->SetPoint(x, y);
    SelectHitRail(diagram, x, y);
    const auto& nodes = diagram.GetNodes();
    // The new node goes to the first junction or empty wire under the point.
    const auto target = std::ranges::find_if(nodes, [&](CLadderNode* node) {
        return (node->IsJunction() || node->GetNodeTypeId() == NodeTypeId::EmptyWire) && Hits(node, x, y);
    });
    // With no slot under the point, or no unit, the drop is handled without inserting.
    if (target == nodes.end() || !Unit(diagram))
        return true;
    InsertAsStep(diagram, view, LadderEditText::InsertNode, [&] {
        diagram.RebuildBranchTree();
        // The node is created, parented and initialised inside the step, then moved into
        // PlaceNode.
        auto node = std::make_unique<CLadderNode>(*id);
        node->SetParent(&diagram);
        node->Init();
        return diagram.PlaceNode(std::move(node), *target);
    });
    return true;
}

bool CLadderDiagramModel::OnCommand(CVisualEntity* entity, QWidget* view, int code,
                                    const EditCommandParam& param) const {
    auto* diagram = dynamic_cast<CLadderDiagram*>(entity);
    if (!diagram)
        return false;
    // Read once before the switch; Delete and Cut choose between single and multi deletion from
    // it.
    const bool multi = diagram->HasMultiSelection();
    try {
        switch (code) {
        case EditCommand::Delete:
            if (multi) {
                NetworkEdit::Run(*diagram, LadderEditText::DeleteNodes, [&] {
                    DeleteMultiSelection(*diagram);
                    return true;
                });
            } else {
                NetworkEdit::Run(*diagram, LadderEditText::DeleteNode, [&] {
                    diagram->RebuildBranchTree();
                    return diagram->DeleteActiveNode();
                });
            }
            break;
        case EditCommand::Cut:
            // The copy and the delete run inside one step.
            NetworkEdit::Run(*diagram, LadderEditText::CutNode, [&] {
                diagram->RebuildBranchTree();
                if (!multi) {
                    diagram->CopyNode();
                    return diagram->DeleteActiveNode();
                }
                diagram->CopyNodeList();
                DeleteMultiSelection(*diagram);
                return true;
            });
            break;
        case EditCommand::Copy:
            // Copy changes nothing, so it runs outside NetworkEdit::Run and without a tree
            // rebuild.
            if (multi)
                diagram->CopyNodeList();
            else
                diagram->CopyNode();
            break;
        case EditCommand::Paste: {
            const CLadderNode* active = ActiveNode(*diagram);
            // Needs a unit and an active element or slot; otherwise the paste is skipped.
            if (!Unit(*diagram) || !active || !IsElementOrSlot(active->GetNodeTypeId()))
                break;
            diagram->RebuildBranchTree();
            // The single-node format is preferred when both formats are offered.
            if (LadderClipboard::IsOffered(LadderClipboard::kNodeFormat))
                diagram->PasteNode();
            else if (LadderClipboard::IsOffered(LadderClipboard::kNodeListFormat))
                diagram->PasteNodeList();
            // Paste is not run through NetworkEdit::Run; it only flags the network for a new
            // layout.
            NetworkEdit::NetworkOf(*diagram)->SetNeedsLayout(true);
            break;
        }
        case EditCommand::InsertNode: {
            const auto* type = std::get_if<const CLadderNodeType*>(&param);
            // Nothing happens unless the parameter holds a non-null node type.
            if (type && *type) {
                InsertAsStep(*diagram, view, LadderEditText::InsertNode, [&] {
                    diagram->RebuildBranchTree();
                    return diagram->InsertNodeOfType(**type);
                });
            }
            break;
        }
        case EditCommand::InsertParallelContact:
            InsertAsStep(*diagram, view, LadderEditText::ParallelContactStep, [&] {
                diagram->RebuildBranchTree();
                return diagram->InsertParallelContact();
            });
            break;
        case EditCommand::InsertParallelOutput:
            InsertAsStep(*diagram, view, LadderEditText::ParallelCoilStep, [&] {
                diagram->RebuildBranchTree();
                return diagram->InsertParallelCoil();
            });
            break;
        case EditCommand::DragOver: {
            CDragDropDataObject* const* drag = std::get_if<CDragDropDataObject*>(&param);
            // The point is 0 when the parameter holds no drag object, and the check below then
            // breaks out.
            int x = drag && *drag ? (*drag)->GetX() : 0;
            int y = drag && *drag ? (*drag)->GetY() : 0;
            if (!drag || !*drag || !ToDiagramPoint(*this, *diagram, x, y))
                break;
            (*drag)->SetPoint(x, y);
            SelectHitRail(*diagram, x, y);
            // Every junction under the point is activated, so the last one in list order stays
            // active.
            bool junctionHit = false;
            for (CLadderNode* node : diagram->GetNodes()) {
                if (node->IsJunction() && Hits(node, x, y)) {
                    Activate(*diagram, node);
                    junctionHit = true;
                }
            }
            for (CLadderNode* node : diagram->GetNodes()) {
                // Only when no junction was hit does another node under the point become active,
                // again the last one in list order.
                if (!junctionHit && Hits(node, x, y))
                    Activate(*diagram, node);
            }
            break;
        }
        case EditCommand::Drop: {
            CDragDropDataObject* const* drop = std::get_if<CDragDropDataObject*>(&param);
            // Besides a null diagram, this is the only case that can return false.
            return Drop(*diagram, view, drop ? *drop : nullptr);
        }
        case EditCommand::TypeCharacter:
            // Forwarded with the same code and parameter to the active node's model.
            if (CLadderNode* node = ActiveNode(*diagram); node && node->GetModel())
                node->GetModel()->OnCommand(node, view, code, param);
            break;
        default:
            break;
        }
    } catch (const std::exception& error) {
        // Copying a graph that does not store, or a clipboard that refuses the data.
        ReportException(error);
    }
    // Also reached after a reported exception, so a failed command still counts as handled.
    return true;
}

bool CLadderDiagramModel::IsCommandEnabled(CVisualEntity* entity, int code) const {
    auto* diagram = dynamic_cast<CLadderDiagram*>(entity);
    if (!diagram)
        return false;
    const bool multi = diagram->HasMultiSelection();
    const CLadderNode* active = ActiveNode(*diagram);
    // 0 stands for "no active node" in the checks below.
    const int id = active ? active->GetNodeTypeId() : 0;
    // A node that can be deleted on its own: not a junction, a rail or a branch.
    const bool isElementNode = active && !active->IsJunction() && !IsRail(id) && !active->IsBranch();
    switch (code) {
    case EditCommand::Delete:
        return multi || isElementNode;
    case EditCommand::Cut:
    case EditCommand::Copy:
        // An empty wire can be deleted but not cut or copied.
        return multi || (isElementNode && id != NodeTypeId::EmptyWire);
    case EditCommand::Paste:
        // Unlike OnCommand, does not check that the diagram has a unit.
        return active && IsElementOrSlot(id) &&
               (LadderClipboard::IsOffered(LadderClipboard::kNodeFormat) ||
                LadderClipboard::IsOffered(LadderClipboard::kNodeListFormat));
    case EditCommand::InsertNode:
        // Junctions count here; rails and branches do not.
        return active && !IsRail(id) && !active->IsBranch();
    case EditCommand::InsertParallelContact:
        return active && NodeTypeId::IsInstruction(id);
    case EditCommand::InsertParallelOutput:
        // Needs the node right of the instruction to lead to the right rail.
        return active && NodeTypeId::IsInstruction(id) && active->GetRight() && active->GetRight()->LeadsToRightRail();
    case EditCommand::TypeCharacter:
        // Any active node can take typed characters.
        return active != nullptr;
    default:
        return false;
    }
}
