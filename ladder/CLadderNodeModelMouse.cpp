// The mouse and key half of CLadderNodeModel: operand editing and the element entry popup.
#include "ladder/CLadderDiagram.h"
#include "ladder/CLadderNode.h"
#include "ladder/CLadderNodeModel.h"
#include "ladder/CLogicProg.h"
#include "ladder/LadderNodeTypes.h"
#include "ladder/LadderViewPort.h"
#include "ladder/NetworkEdit.h"
#include "ladder/NodeTypeIds.h"
#include "project/CLadderNodeType.h"

namespace {

// The carriage return code, as it arrives in a typed-character command.
constexpr int kEnterCharacter = 13;

CLadderNode* AsNode(CVisualEntity* entity) {
    return dynamic_cast<CLadderNode*>(entity);
}

// Junctions and empty wires open the entry popup on any typed character.
bool IsSlot(int id) {
    return id == NodeTypeId::Junction || id == NodeTypeId::EmptyWire;
}

// Ids below the structural band are the built-in elements.
bool IsBuiltInElement(int id) {
    return id < NodeTypeId::StructuralBandFirst;
}

// Gives each operand box the parameter type of its place, as far as the node type has them.
void ShareParamTypes(CLadderNode& node) {
    const CLadderNodeType* type = FindLadderNodeType(node.GetNodeTypeId());
    if (!type)
        return;
    int index = 0;
    for (CTextBox* box : node.GetOperands()) {
        if (index >= int(type->Params.size()))
            break;
        box->SetParaType(type->ShareParam(index++));
    }
}

// The popup is anchored at the node's bottom-left, converted to document coordinates; without an
// installed view port nothing opens.
void OpenPopup(CLadderNode& node, QWidget* view, const QString& initialText) {
    LadderViewPort* port = LadderViewPort::Installed();
    if (!port)
        return;
    CPoint anchor(node.GetLayoutRect().left, node.GetLayoutRect().bottom);
    node.ToDocumentPoint(anchor);
    port->OpenEntryPopup(view, node, anchor, initialText);
}

} // namespace

// A click inside the node first drops the previously active operand. It then shares parameter
// types and gives the click to the first operand box whose model hit-tests it. That box becomes
// the active, selected child, and the owning unit's mouse mode returns to idle.
void CLadderNodeModel::OnLButtonDown(CVisualEntity* entity, QWidget* view, unsigned flags, int x, int y) const {
    CLadderNode* node = AsNode(entity);
    if (!node || !node->GetDisplayRect().PtInRect(CPoint(x, y)))
        return;
    if (CVisualEntity* active = node->GetActiveChild()) {
        active->Deselect();
        node->SetActiveChild(nullptr);
    }
    ShareParamTypes(*node);
    // From here on, coordinates are relative to the node's display rect, which is what the operand
    // hit tests use.
    x -= node->GetDisplayRect().left;
    y -= node->GetDisplayRect().top;
    for (CTextBox* box : node->GetOperands()) {
        const CVisualModel* model = box->GetModel();
        if (!model || !model->HitTest(box, x, y))
            continue;
        node->SetActiveChild(box);
        box->Select();
        model->OnLButtonDown(box, view, flags, x, y);
        auto* diagram = dynamic_cast<CLadderDiagram*>(node->GetParent());
        if (CLogicProg* unit = diagram ? NetworkEdit::UnitOf(*diagram) : nullptr)
            unit->SetMouseMode(CLogicProg::MouseIdle);
        return;
    }
}

// Slots and built-in elements open an empty entry popup, and ids above the structural band open
// the user instruction's source. Ids inside the band do nothing.
void CLadderNodeModel::OnLButtonDblClk(CVisualEntity* entity, QWidget* view, unsigned, int, int) const {
    CLadderNode* node = AsNode(entity);
    if (!node)
        return;
    const int id = node->GetNodeTypeId();
    if (IsSlot(id) || IsBuiltInElement(id)) {
        OpenPopup(*node, view, QString());
    } else if (id > NodeTypeId::StructuralBandLast) {
        if (LadderViewPort* port = LadderViewPort::Installed())
            port->OpenUserInstSource(view, id);
    }
}

// Only typed characters act: a slot opens the popup with the typed character as its text, and a
// built-in element opens it only on Enter. Every command is reported as handled.
bool CLadderNodeModel::OnCommand(CVisualEntity* entity, QWidget* view, int code, const EditCommandParam& param) const {
    CLadderNode* node = AsNode(entity);
    const int* character = std::get_if<int>(&param);
    if (!node || code != EditCommand::TypeCharacter || !character)
        return true;
    const int id = node->GetNodeTypeId();
    if (IsSlot(id))
        OpenPopup(*node, view, QString(QChar(char16_t(*character))));
    else if (IsBuiltInElement(id) && *character == kEnterCharacter)
        OpenPopup(*node, view, QString());
    return true;
}

// No command is ever reported enabled for a node.
bool CLadderNodeModel::IsCommandEnabled(CVisualEntity*, int) const {
    return false;
}
