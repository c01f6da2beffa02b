/*
 * Implements the diagram of one network: its node list and two rails, the branch tree derived from
 * that graph, selection and editing state, searching, and reading and writing. The tree is built
 * lazily. ReleaseLayout and reading defer it, and GetRoot derives it on first use, while SetRoot
 * deletes an old tree and frees the nodes that edits held out. Editing state is made on first need
 * and dropped at layout release when none of it is in use. Loading reads the nodes and then the
 * rails, resolves the collected neighbour indexes, checks the graph, and empties the diagram on
 * any failure.
 */
#include "ladder/CLadderDiagram.h"

#include "ladder/BranchTreeReduction.h"
#include "ladder/CFindInfo.h"
#include "ladder/CLadderBranch.h"
#include "ladder/CModelCollection.h"
#include "ladder/LadderGraphCheck.h"
#include "ladder/LadderHost.h"
#include "ladder/LadderNodeTypes.h"
#include "ladder/NodeTypeIds.h"
#include "platform/Archive.h"
#include "project/CLadderNodeType.h"

#include <algorithm>

IMPLEMENT_SERIAL_CLASS(CLadderDiagram, CVisualEntity, 0)

namespace {

// The fewest bytes a node of the list takes: a class reference, the type id, the serial index and three empty
// counts.
constexpr qsizetype kSmallestStoredNode = 2 + 2 + 4 + 2 + 2 + 2;

bool IsSelectable(int nodeTypeId) {
    // Junctions, link nodes and rails can never be rubber-band selected.
    return NodeTypeId::IsInstruction(nodeTypeId) || nodeTypeId == NodeTypeId::EmptyWire;
}

[[noreturn]] void RefuseNodeCount(qsizetype count, CArchiveException::Cause cause) {
    // The cause tells the two paths apart: Refused when storing, BadIndex when reading.
    throw CArchiveException(cause,
                            QStringLiteral("A ladder diagram of %1 nodes exceeds the %2 nodes a diagram can hold")
                                .arg(count)
                                .arg(CLadderDiagram::kMaxNodes));
}

} // namespace

CLadderDiagram::CLadderDiagram() : m_leftRail(NodeTypeId::LeftRail), m_rightRail(NodeTypeId::RightRail) {
    // The rails are set up like list nodes but are members, so they are never in m_nodes.
    for (CLadderNode* rail : {&m_leftRail, &m_rightRail}) {
        rail->Init();
        rail->SetParent(this);
    }
}

CLadderDiagram::~CLadderDiagram() {
    // Only branch objects go here; a plain node root belongs to the list.
    DeleteBranchTree(m_root);
}

const CVisualModel* CLadderDiagram::GetModel() const {
    const LadderHost* host = GetLadderHost();
    return host ? &host->GetModelCollection().GetLadderDiagramModel() : nullptr;
}

void CLadderDiagram::SetScale(double x, double y) {
    m_leftRail.SetScale(x, y);
    m_rightRail.SetScale(x, y);
    for (CLadderNode* node : m_nodes)
        node->SetScale(x, y);
}

void CLadderDiagram::ReleaseLayout() {
    CVisualEntity::ReleaseLayout();
    m_leftRail.ReleaseLayout();
    m_rightRail.ReleaseLayout();
    for (CLadderNode* node : m_nodes)
        node->ReleaseLayout();
    // An already deferred tree is null, so deferring it again would change nothing.
    if (!m_rootDeferred)
        DeferBranchTree();
    // The state is freed only when the selection, the candidates and the drag offset are all
    // unused; its spare link nodes and held-out nodes go with it.
    if (m_editing && m_editing->multiSelection.empty() && m_editing->linkCandidates.empty() &&
        m_editing->dragOffsetX == 0 && m_editing->dragOffsetY == 0)
        m_editing.reset();
}

void CLadderDiagram::Deselect() {
    CVisualEntity::Deselect();
    ClearMultiSelection();
}

bool CLadderDiagram::SelectInRect(CRect rect) {
    // Moves from parent to diagram coordinates: a rectangle at (120, 80) with the diagram at (100,
    // 50) becomes (20, 30).
    rect.OffsetRect(-GetDisplayRect().left, -GetDisplayRect().top);
    std::vector<CLadderNode*>& selection = GetMultiSelection();
    // The multi-selection is not emptied first, so the count includes earlier entries. Exactly one
    // entry turns into an ordinary single selection; zero or several leave no active child.
    if (CollectNodesInRect(selection, rect) == 1) {
        CLadderNode* only = selection.front();
        SetActiveChild(only);
        only->Select();
        selection.clear();
    } else {
        SetActiveChild(nullptr);
    }
    return true;
}

qsizetype CLadderDiagram::CollectNodesInRect(std::vector<CLadderNode*>& selection, const CRect& rect) {
    for (CLadderNode* node : m_nodes) {
        CRect common;
        if (IsSelectable(node->GetNodeTypeId()) && common.IntersectRect(node->GetLayoutRect(), rect)) {
            selection.push_back(node);
            node->SetSelectState(MultiSelected);
        }
    }
    return qsizetype(selection.size());
}

CLadderDiagram::EditingState& CLadderDiagram::Editing() {
    if (!m_editing)
        m_editing = std::make_unique<EditingState>();
    return *m_editing;
}

void CLadderDiagram::ClearMultiSelection() {
    if (m_editing)
        m_editing->multiSelection.clear();
}

const std::vector<CLadderNode*>& CLadderDiagram::GetLinkCandidates() const {
    // A static empty list lets const readers get a reference without making editing state.
    static const std::vector<CLadderNode*> none;
    return m_editing ? m_editing->linkCandidates : none;
}

void CLadderDiagram::ClearLinkCandidates() {
    if (m_editing)
        m_editing->linkCandidates.clear();
}

bool CLadderDiagram::IsLinkCandidate(const CLadderNode* node) const {
    const std::vector<CLadderNode*>& candidates = GetLinkCandidates();
    return std::ranges::find(candidates, node) != candidates.end();
}

void CLadderDiagram::InitEmptyRung() {
    CLadderNode* junction = NewJunction();
    Link(&m_leftRail, junction);
    Link(junction, &m_rightRail);
}

CLadderNode* CLadderDiagram::NewJunction() {
    auto junction = std::make_unique<CLadderNode>(NodeTypeId::Junction);
    junction->Init();
    junction->SetParent(this);
    return m_nodes.AddTail(std::move(junction));
}

void CLadderDiagram::Link(CLadderNode* left, CLadderNode* right) {
    left->GetRightNeighbours().push_back(right);
    right->GetLeftNeighbours().push_back(left);
}

CLadderNode* CLadderDiagram::GetRoot() const {
    // The flag is cleared before building, and the mutable members let a const call fill in the
    // tree.
    if (m_rootDeferred) {
        m_rootDeferred = false;
        m_root = BuildBranchTree(const_cast<CLadderDiagram&>(*this));
    }
    return m_root;
}

void CLadderDiagram::SetRoot(CLadderNode* root) {
    m_rootDeferred = false;
    // Passing the current root again keeps both the tree and the held-out nodes.
    if (root != m_root) {
        DeleteBranchTree(m_root);
        if (m_editing)
            m_editing->removedNodes.RemoveAll();
    }
    m_root = root;
}

void CLadderDiagram::DeferBranchTree() {
    // SetRoot clears the flag, so the flag is set after the call.
    SetRoot(nullptr);
    m_rootDeferred = true;
}

void CLadderDiagram::RebuildBranchTree() {
    SetRoot(BuildBranchTree(*this));
}

void CLadderDiagram::DeleteBranchTree(CLadderNode* tree) {
    if (tree && tree->IsBranch())
        delete tree;
}

CLadderNode* CLadderDiagram::FindBranchOf(const CLadderNode* junction) const {
    CLadderNode* root = GetRoot();
    return root ? root->FindBranchOf(junction) : nullptr;
}

void CLadderDiagram::InstallBranchTree(CLadderNode* tree) {
    // An empty diagram gets its rung first. The junction after the left rail and the right rail
    // are then cut apart, and the expanded tree is put between them.
    if (!m_leftRail.GetRight())
        InitEmptyRung();
    CLadderNode* first = m_leftRail.GetRight();
    first->GetRightNeighbours().clear();
    m_rightRail.GetLeftNeighbours().clear();
    Link(ExpandBranch(tree, first), &m_rightRail);
    RebuildBranchTree();
    // The given tree's branch objects are deleted only after the rebuild; its plain nodes now
    // belong to the list.
    DeleteBranchTree(tree);
}

CLadderNode* CLadderDiagram::ExpandBranch(CLadderNode* element, CLadderNode* junction) {
    if (!element->IsBranch()) {
        element->SetParent(this);
        m_nodes.AddTail(std::unique_ptr<CLadderNode>(element));
        Link(junction, element);
        CLadderNode* end = NewJunction();
        Link(element, end);
        return end;
    }
    const auto& members = static_cast<const CLadderBranch*>(element)->GetMembers();
    // Series A, B from J0 gives J0 → A → J1 → B → J2 and answers J2.
    if (element->GetNodeTypeId() == NodeTypeId::SeriesBranch) {
        CLadderNode* end = junction;
        for (CLadderNode* member : members)
            end = ExpandBranch(member, end);
        return end;
    }
    // Parallel A, B from J0 gives J0 → P1 → A → J1 → M and J0 → P2 → B → J2 → M, and answers the
    // merge junction M.
    CLadderNode* merge = NewJunction();
    for (CLadderNode* member : members) {
        CLadderNode* pathStart = NewJunction();
        Link(junction, pathStart);
        Link(ExpandBranch(member, pathStart), merge);
    }
    return merge;
}

void CLadderDiagram::RemoveTemporaryNodes() {
    for (auto it = m_nodes.begin(); it != m_nodes.end();) {
        CLadderNode* node = *it;
        if (node->GetNodeTypeId() != NodeTypeId::LinkNode) {
            ++it;
            continue;
        }
        if (GetActiveChild() == node)
            SetActiveChild(nullptr);
        // The post-increment moves the iterator past the node before the node leaves the list, so
        // the loop can continue.
        Editing().spareLinkNodes.MoveToTail(m_nodes, it++);
    }
}

CLadderNode* CLadderDiagram::AddLinkNode() {
    if (!m_editing || m_editing->spareLinkNodes.IsEmpty())
        m_nodes.AddTail(std::make_unique<CLadderNode>(NodeTypeId::LinkNode));
    else
        m_nodes.MoveToTail(m_editing->spareLinkNodes, m_editing->spareLinkNodes.begin());
    CLadderNode* link = m_nodes.GetTail();
    // Parent, selection state and Init are reset whether the node is new or reused.
    link->SetParent(this);
    link->SetSelectState(NotSelected);
    link->Init();
    return link;
}

void CLadderDiagram::RefreshNodesOfType(int nodeTypeId) {
    // With an unknown type no node is touched, but the tree is still rebuilt.
    if (const CLadderNodeType* type = FindLadderNodeType(nodeTypeId)) {
        for (CLadderNode* node : m_nodes) {
            if (node->GetNodeTypeId() != nodeTypeId)
                continue;
            QStringList texts;
            // The texts are collected first because the old boxes are removed before the new ones
            // are added.
            for (const CTextBox* box : node->GetOperands())
                texts.append(box->GetText());
            node->GetOperands().RemoveAll();
            node->AddParameterBoxes(*type, texts);
        }
    }
    RebuildBranchTree();
}

bool CLadderDiagram::FindNext(const CFindInfo& criteria) {
    auto node = m_nodes.begin();
    if (CVisualEntity* active = GetActiveChild()) {
        while (node != m_nodes.end() && *node != active)
            ++node;
        // An active child that is not in the list restarts the search at the first node.
        if (node == m_nodes.end())
            node = m_nodes.begin();
        else if (criteria.instructionMode != 0)
            ++node;
    }
    for (; node != m_nodes.end(); ++node) {
        if (criteria.MatchNode(**node)) {
            SetActiveChild(*node);
            (*node)->Select();
            return true;
        }
    }
    return false;
}

qsizetype CLadderDiagram::RemoveNodesOfType(int nodeTypeId) {
    qsizetype removed = 0;
    while (RemoveNodeOfType(nodeTypeId))
        ++removed;
    // The selection is cleared only when at least one node went.
    if (removed > 0) {
        Deselect();
        SetActiveChild(nullptr);
        ClearLinkCandidates();
    }
    return removed;
}

void CLadderDiagram::Serialize(CArchive& ar) {
    CVisualEntity::Serialize(ar);
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

void CLadderDiagram::CheckStorable() {
    // The node count is checked before the graph.
    if (m_nodes.GetCount() > kMaxNodes)
        RefuseNodeCount(m_nodes.GetCount(), CArchiveException::Cause::Refused);
    CheckLadderGraphBeforeStore(*this);
}

void CLadderDiagram::Store(CArchive& ar) {
    CheckStorable();
    quint32 index = 0;
    // Before anything is written, each node gets its list position as its serial index and the
    // rails get fixed indexes.
    for (CLadderNode* node : m_nodes)
        node->SetSerialIndex(index++);
    m_leftRail.SetSerialIndex(CLadderNode::kLeftRailIndex);
    m_rightRail.SetSerialIndex(CLadderNode::kRightRailIndex);
    // Writes the list, then the left rail, then the right rail, the order that Load reads back.
    m_nodes.Serialize(ar);
    m_leftRail.Serialize(ar);
    m_rightRail.Serialize(ar);
}

void CLadderDiagram::Load(CArchive& ar) {
    // Clearing first keeps old nodes from mixing with a partly read stream.
    Clear();
    try {
        const quint32 count = ar.ReadCount(kSmallestStoredNode);
        // An oversized count is refused before the reserve allocates for it.
        if (count > kMaxNodes)
            RefuseNodeCount(count, CArchiveException::Cause::BadIndex);
        std::vector<CLadderNode*> nodes;
        nodes.reserve(count);
        StoredNeighbourIndexes stored;
        {
            // While this guard lives, each node and rail that is read hands its stored neighbour
            // index lists to `stored`.
            const StoredNeighbourIndexes::Collecting collecting(stored);
            for (quint32 i = 0; i < count; ++i) {
                CLoadedObject<CLadderNode> loaded = ar.ReadObject<CLadderNode>();
                if (!loaded.owned)
                    throw CArchiveException(CArchiveException::Cause::BadIndex,
                                            QStringLiteral("Ladder node %1 is missing or stored twice").arg(i));
                nodes.push_back(m_nodes.AddTail(std::move(loaded.owned)));
            }
            m_leftRail.Serialize(ar);
            m_rightRail.Serialize(ar);
        }
        Q_ASSERT(stored.GetCount() == qsizetype(count) + 2); // every node read hands over its lists
        if (m_leftRail.GetNodeTypeId() != NodeTypeId::LeftRail || m_rightRail.GetNodeTypeId() != NodeTypeId::RightRail)
            throw CArchiveException(CArchiveException::Cause::BadIndex,
                                    QStringLiteral("The rails of a ladder diagram have the types %1 and %2")
                                        .arg(m_leftRail.GetNodeTypeId())
                                        .arg(m_rightRail.GetNodeTypeId()));
        // Positions 0 to count - 1 are the nodes; count and count + 1 are the left and right
        // rails, matching the reading order.
        qsizetype position = 0;
        for (CLadderNode* node : nodes) {
            node->SetParent(this);
            node->ResolveNeighbours(stored.ListsAt(position++), nodes, m_leftRail, m_rightRail);
        }
        for (CLadderNode* rail : {&m_leftRail, &m_rightRail}) {
            rail->ResolveNeighbours(stored.ListsAt(position++), nodes, m_leftRail, m_rightRail);
            // Init runs only after the rail's neighbours are resolved.
            rail->Init();
        }
        CheckLadderGraph(*this);
    } catch (...) {
        // Any failure, including the final graph check, leaves the diagram empty before the
        // exception is passed on.
        Clear();
        throw;
    }
}

void CLadderDiagram::Clear() {
    SetActiveChild(nullptr);
    SetRoot(nullptr);
    ClearMultiSelection();
    ClearLinkCandidates();
    m_nodes.RemoveAll();
    if (m_editing)
        m_editing->spareLinkNodes.RemoveAll();
    // A read may have given the rails other types, so their types are set again here.
    m_leftRail.SetNodeTypeId(NodeTypeId::LeftRail);
    m_rightRail.SetNodeTypeId(NodeTypeId::RightRail);
    for (CLadderNode* rail : {&m_leftRail, &m_rightRail}) {
        rail->GetLeftNeighbours().clear();
        rail->GetRightNeighbours().clear();
        rail->GetOperands().RemoveAll();
    }
}
