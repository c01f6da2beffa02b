// Copying and pasting nodes and groups of nodes of a ladder diagram through the clipboard.
#include "ladder/CLadderDiagram.h"
#include "ladder/CMyException.h"
#include "ladder/DiagramStream.h"
#include "ladder/LadderClipboard.h"
#include "ladder/LadderEditStringIds.h"
#include "ladder/LadderNodeTypes.h"
#include "ladder/NetworkEdit.h"
#include "ladder/NodeTypeIds.h"
#include "platform/PromptPort.h"
#include "platform/ReportException.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

namespace {

// Throws the loaded text for textId as a CMyException, so nothing after the call runs.
[[noreturn]] void Refuse(int textId) {
    throw CMyException(PromptPort::LoadString(textId));
}

// Instructions and empty wires count as elements; junctions and rails do not.
bool IsElement(const CLadderNode* node) {
    return NodeTypeId::IsInstruction(node->GetNodeTypeId()) || node->GetNodeTypeId() == NodeTypeId::EmptyWire;
}

// Where a paste may go: an element or a junction.
bool IsPasteTarget(const CLadderNode* node) {
    return node && (IsElement(node) || node->IsJunction());
}

// A node from the clipboard is placed only when it is an instruction of the current model with the operands
// its type gives it: anything else (a junction, a rail, another model's node) would break the graph.
bool IsPlaceable(const CLadderNode& node) {
    const int id = node.GetNodeTypeId();
    if (!NodeTypeId::IsInstruction(id) || !FindLadderNodeType(id))
        return false;
    // A fresh node of the same id, after Init, shows how many operands the type gives now: a
    // stored node with 2 operands whose type initialises 3 is refused.
    CLadderNode fresh(id);
    fresh.Init();
    return fresh.GetOperands().GetCount() == node.GetOperands().GetCount();
}

} // namespace

// Returns false whether or not a node was offered.
bool CLadderDiagram::CopyNode() {
    auto* node = dynamic_cast<CLadderNode*>(GetActiveChild());
    if (node)
        LadderClipboard::Offer(LadderClipboard::kNodeFormat, DiagramStream::StoreNode(*node));
    return false;
}

bool CLadderDiagram::PasteNode() {
    const std::optional<QByteArray> bytes = LadderClipboard::Offered(LadderClipboard::kNodeFormat);
    if (!bytes)
        return true;
    auto node = std::make_unique<CLadderNode>();
    try {
        DiagramStream::LoadNode(*node, *bytes);
    } catch (const CMyException& refusal) {
        // A CMyException from loading is shown and gives true; any other std::exception gives
        // false and is not reported.
        ReportException(refusal);
        return true;
    } catch (const std::exception&) {
        return false;
    }
    if (!IsPlaceable(*node))
        return false;
    // Links loaded with the node are dropped, so the placement sets its only neighbours.
    node->GetLeftNeighbours().clear();
    node->GetRightNeighbours().clear();
    auto* target = dynamic_cast<CLadderNode*>(GetActiveChild());
    if (!IsPasteTarget(target) || !NetworkEdit::UnitOf(*this))
        return true;
    // A successful PlaceNode selects the placed node in place of the target.
    target->Deselect();
    SetActiveChild(nullptr);
    node->SetParent(this);
    NetworkEdit::Run(*this, LadderEditText::PasteNode, [&] { return PlaceNode(std::move(node), target); });
    return true;
}

// Copies the selection by cutting away everything else in a reloaded clone; serial indices tie the
// clone's nodes to the selected ones, so they must survive the store and load.
bool CLadderDiagram::CopyNodeList() {
    const QByteArray whole = DiagramStream::Store(*this);
    std::unordered_set<quint32> selected;
    for (const CLadderNode* node : GetMultiSelection())
        selected.insert(node->GetSerialIndex());
    CLadderDiagram clone;
    DiagramStream::Load(clone, whole);
    clone.RemoveTemporaryNodes();
    for (;;) {
        // The search restarts after each deletion because DeleteActiveNode moves nodes out of
        // m_nodes. Selecting A and C of the series A, B, C deletes B and leaves A and C joined.
        const auto unselected = std::ranges::find_if(clone.m_nodes, [&](const CLadderNode* node) {
            return IsElement(node) && !selected.contains(node->GetSerialIndex());
        });
        if (unselected == clone.m_nodes.end())
            break;
        clone.SetActiveChild(*unselected);
        // A graph the delete cannot repair would be walked forever.
        if (!clone.DeleteActiveNode())
            Refuse(LadderEditText::ProgramError);
    }
    LadderClipboard::Offer(LadderClipboard::kNodeListFormat, DiagramStream::Store(clone));
    return true;
}

// With nowhere to paste, the result tells only whether node-list data was there.
bool CLadderDiagram::PasteNodeList() {
    const std::optional<QByteArray> bytes = LadderClipboard::Offered(LadderClipboard::kNodeListFormat);
    auto* target = dynamic_cast<CLadderNode*>(GetActiveChild());
    if (!bytes || !IsPasteTarget(target) || !NetworkEdit::UnitOf(*this))
        return bytes.has_value();
    CLadderDiagram pasted;
    try {
        DiagramStream::Load(pasted, *bytes);
    } catch (const std::exception& error) {
        ReportException(error);
        return false;
    }
    const auto instruction = std::ranges::find_if(
        pasted.m_nodes, [](const CLadderNode* node) { return NodeTypeId::IsInstruction(node->GetNodeTypeId()); });
    // noted stays usable after the paste because InsertDiagram moves node objects into this
    // diagram; Contains guards the case where noted was not moved, such as the last junction that
    // InsertDiagram takes out.
    CLadderNode* noted = instruction != pasted.m_nodes.end() ? *instruction : pasted.m_nodes.GetTail();
    if (NetworkEdit::Run(*this, LadderEditText::PasteNodes, [&] { return InsertDiagram(pasted, target); }) &&
        Contains(noted))
        SelectNode(noted);
    return true;
}

// Other targets reduce to a junction: an instruction pastes at its left junction, and an empty
// wire pastes at its right one and is then deleted, so the content takes its place.
bool CLadderDiagram::InsertDiagram(CLadderDiagram& pasted, CLadderNode* target) {
    if (!target)
        return false;
    const int targetType = target->GetNodeTypeId();
    if (targetType == NodeTypeId::EmptyWire) {
        if (!InsertDiagram(pasted, target->GetRight()))
            return false;
        RebuildBranchTree();
        SetActiveChild(target);
        DeleteActiveNode();
        return true;
    }
    if (NodeTypeId::IsInstruction(targetType))
        return InsertDiagram(pasted, target->GetLeft());
    if (!target->IsJunction())
        return false;
    const CLadderNode* pastedRoot = pasted.GetRoot();
    if (pastedRoot && GetRoot()) {
        CLadderNode* branch = FindBranchOf(target);
        if (!branch)
            return false;
        if (target == branch->GetRight() && (branch->IsBox() || branch->IsCoil()))
            Refuse(LadderEditText::NothingAfterOutput);
        // A pasted output off a path to the right rail gets a new parallel path from target to the
        // first candidate reaching the rail, and is pasted into that path's wire.
        if ((pastedRoot->IsBox() || pastedRoot->IsCoil()) && !target->LeadsToRightRail()) {
            CollectParallelTargets(target);
            CLadderNode* end = FirstCandidateToRightRail();
            if (!end)
                Refuse(LadderEditText::PastedOutputNotHere);
            CLadderNode* wire = OpenParallelBranch(target, end, branch, false);
            if (!wire)
                return false;
            RebuildBranchTree();
            return InsertDiagram(pasted, wire);
        }
    }
    if (!pastedRoot && GetRoot())
        Refuse(LadderEditText::ProgramError);
    // first takes over target's left neighbours and target takes over last's, so last drops out.
    // Example: A then junction T, with pasted rail, P1, X, P2, rail, gives A, P1, X, T.
    CLadderNode* first = pasted.m_leftRail.GetRight();
    CLadderNode* last = pasted.m_rightRail.GetLeft();
    if (!first || !last)
        return false;
    first->GetLeftNeighbours() = target->GetLeftNeighbours();
    for (CLadderNode* left : first->GetLeftNeighbours())
        std::ranges::replace(left->GetRightNeighbours(), target, first);
    target->GetLeftNeighbours() = last->GetLeftNeighbours();
    for (CLadderNode* left : target->GetLeftNeighbours())
        std::ranges::replace(left->GetRightNeighbours(), last, target);
    // last is taken from pasted's list so it is not moved here with the rest.
    pasted.SetRoot(nullptr);
    pasted.m_leftRail.GetRightNeighbours().clear();
    pasted.m_rightRail.GetLeftNeighbours().clear();
    pasted.m_nodes.Take(last);
    while (!pasted.m_nodes.IsEmpty()) {
        pasted.m_nodes.GetHead()->SetParent(this);
        m_nodes.MoveToTail(pasted.m_nodes, pasted.m_nodes.begin());
    }
    return true;
}
