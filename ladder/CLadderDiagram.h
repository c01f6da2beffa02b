#pragma once
#include "ladder/CLadderNode.h"
#include "ladder/CVisualEntity.h"
#include "platform/LinkedObjectList.h"

#include <memory>
#include <vector>

class CFindInfo;
class CLadderNodeType;

// The ladder diagram of one network: the node graph between its two rails, which is what is edited and
// stored, and the series/parallel branch tree derived from it, which layout, drawing, IL emission and the
// editing rules walk. It also keeps the rubber-band multi-selection and the link candidates of a link drag.
class CLadderDiagram : public CVisualEntity {
    DECLARE_SERIAL_CLASS(CLadderDiagram)

public:
    // The stored index lists are 16-bit and 0xFFFE and 0xFFFF name the rails.
    static constexpr qsizetype kMaxNodes = 65534;
    using NodeList = CLinkedObjectList<CLadderNode>;

    CLadderDiagram();
    ~CLadderDiagram() override;

    // The project's CLadderDiagramModel, or null without a ladder host.
    const CVisualModel* GetModel() const override;
    void SetScale(double x, double y) override;
    // Also empties the multi-selection.
    void Deselect() override;
    // The diagram's, its nodes' and rails'; the branch tree is derived again when next asked for, and the kept
    // link nodes go with the editing state when nothing is selected in the diagram.
    void ReleaseLayout() override;
    // The rectangle is in the coordinates of the diagram's parent.
    bool SelectInRect(CRect rect) override;
    // Reading checks the graph before anything uses it (see LadderGraphCheck.h) and defers the branch tree; a
    // stream that fails raises CArchiveException (CMyException for a user instruction the project lacks) and
    // leaves the diagram empty, without even its rung. Storing runs the same checks first: a damaged graph
    // raises CArchiveException (cause Refused) before its nodes are written.
    void Serialize(CArchive& ar) override;

    // Left rail -> one junction -> right rail.
    void InitEmptyRung();
    // The checks storing runs before it writes anything: the node count and the graph (LadderGraphCheck.h). A
    // diagram that fails raises CArchiveException (cause Refused).
    void CheckStorable();

    NodeList& GetNodes() { return m_nodes; }
    const NodeList& GetNodes() const { return m_nodes; }
    CLadderNode& GetLeftRail() { return m_leftRail; }
    CLadderNode& GetRightRail() { return m_rightRail; }
    // The multi-selection and the link candidates are editing state, made on first use: reading them through
    // the const forms, or clearing them, makes nothing.
    std::vector<CLadderNode*>& GetMultiSelection() { return Editing().multiSelection; }
    bool HasMultiSelection() const { return m_editing && !m_editing->multiSelection.empty(); }
    void ClearMultiSelection();
    std::vector<CLadderNode*>& GetLinkCandidates() { return Editing().linkCandidates; }
    const std::vector<CLadderNode*>& GetLinkCandidates() const;
    void ClearLinkCandidates();
    bool IsLinkCandidate(const CLadderNode* node) const;

    // The branch tree; after reading it is derived when first asked for (see DeferBranchTree).
    CLadderNode* GetRoot() const;
    // Replaces the branch tree; the previous tree's branch objects are deleted.
    void SetRoot(CLadderNode* root);
    // Drops the branch tree, to be derived from the graph again when next asked for. Reading does this, so that
    // the networks of a large project hold no tree until they are laid out, edited or emitted.
    void DeferBranchTree();
    bool IsBranchTreeDeferred() const { return m_rootDeferred; }
    // SetRoot(BuildBranchTree(*this)).
    void RebuildBranchTree();
    // The innermost series branch having the junction as an end, or null (also without a tree).
    CLadderNode* FindBranchOf(const CLadderNode* junction) const;
    // Deletes a tree's branch objects, members first; plain nodes stay the diagram's.
    static void DeleteBranchTree(CLadderNode* tree);

    // Applies a tree of plain nodes, series and parallel branches without junctions (the IL import's) to the
    // empty rung. The diagram takes the tree over: its plain nodes join the node list, its branches are deleted.
    void InstallBranchTree(CLadderNode* tree);
    // Links the element from the junction onwards, adding the junctions it needs (see InstallBranchTree), and
    // answers the junction where it ends.
    CLadderNode* ExpandBranch(CLadderNode* element, CLadderNode* junction);

    // Takes the link nodes (1001) of the last layout out of the node list. They are kept for the next layout, so
    // that laying out a long rung again does not free and allocate them all again.
    void RemoveTemporaryNodes();
    // A new link node of this diagram, appended to the node list: one kept by RemoveTemporaryNodes, or a new one.
    CLadderNode* AddLinkNode();
    // Appends every element whose layout rectangle meets the rectangle to the list, with selection state 2,
    // and answers the list's size.
    qsizetype CollectNodesInRect(std::vector<CLadderNode*>& selection, const CRect& rect);
    // After a user instruction's parameters changed: its nodes get new operand boxes keeping the texts in order.
    void RefreshNodesOfType(int nodeTypeId);
    // Tests the nodes in list order from the active node on (in instruction mode from the one after it) and
    // makes the first match the active, selected node.
    bool FindNext(const CFindInfo& criteria);
    // Takes every element of the type out of the rung and empties the selection when any went. The number of
    // elements removed.
    qsizetype RemoveNodesOfType(int nodeTypeId);

    // Editing. A refusal of an editing rule raises CMyException; the caller's undo step then restores the
    // diagram (see NetworkEdit.h). A branch look-up that finds nothing (a graph that does not reduce) makes an
    // operation answer false before it changes anything.

    // Places a new instruction node at the target slot (a junction, an instruction or an empty wire): in
    // series in front of it, into a new parallel path to the right rail for a coil or box, or in place of an
    // empty wire. The node becomes the active child. False, with the node deleted, when it cannot be placed;
    // raises 517 after a series ending in a coil or box and 518 where no path leads to the right rail.
    bool PlaceNode(std::unique_ptr<CLadderNode> node, CLadderNode* target);
    // A new node of the type placed at the active child.
    bool InsertNodeOfType(const CLadderNodeType& type);
    // A new contact (output coil) on a new path around the active instruction.
    bool InsertParallelContact();
    bool InsertParallelCoil();
    // Adds a path holding one new empty wire between the junctions `from` and `to`, whose innermost branch is
    // `branch`: first among the paths with `front`, last without. The wire, or null.
    CLadderNode* OpenParallelBranch(CLadderNode* from, CLadderNode* to, CLadderNode* branch, bool front);
    // Fills the link candidates: the ends in the junction's branch that a new path from it may lead to.
    // False without a branch tree.
    bool CollectParallelTargets(CLadderNode* junction);
    // Deletes the active element and repairs the graph around it, then selects the element that takes its
    // place and rebuilds the branch tree. True when the element left the diagram.
    bool DeleteActiveNode();
    // Mode 2: the first node right of `node` with an id below 1000, following first right neighbours; mode 0:
    // the first right neighbour when it is a junction. Null when there is none.
    CLadderNode* NextElementRight(CLadderNode* node, int mode) const;
    // Deletes the first node of the type as the delete command does; true only when a node left the list.
    bool RemoveNodeOfType(int nodeTypeId);
    bool Contains(const CLadderNode* node);

    // The node clipboard ("LadderNode", "LadderNodeList"); see LadderNodeClipboard.h.
    bool CopyNode();
    // Pastes the clipboard's node at the active child as undo step 519. False when the clipboard offers the
    // format but its data do not read as an instruction node of the current model.
    bool PasteNode();
    // Puts the multi-selected elements, with the graph between them, on the clipboard.
    bool CopyNodeList();
    // Splices the clipboard's diagram in at the active child as undo step 520.
    bool PasteNodeList();
    // Splices the pasted diagram in at the target; its nodes become this diagram's. Raises 517, 521 or 522.
    bool InsertDiagram(CLadderDiagram& pasted, CLadderNode* target);

    int GetDragOffsetX() const { return m_editing ? m_editing->dragOffsetX : 0; }
    int GetDragOffsetY() const { return m_editing ? m_editing->dragOffsetY : 0; }
    void SetDragOffset(int x, int y) {
        Editing().dragOffsetX = x;
        Editing().dragOffsetY = y;
    }

private:
    // What only a diagram being edited or laid out holds. Once made it stays, so that references to its lists
    // remain valid.
    struct EditingState {
        // Link nodes of an earlier layout, kept for the next one.
        NodeList spareLinkNodes;
        // Nodes an edit took out while the branch tree may still name them; freed when the tree is replaced.
        NodeList removedNodes;
        std::vector<CLadderNode*> multiSelection; // not owned
        std::vector<CLadderNode*> linkCandidates; // not owned
        int dragOffsetX = 0;
        int dragOffsetY = 0;
    };
    EditingState& Editing();

    void Store(CArchive& ar);
    void Load(CArchive& ar);
    void Clear();
    CLadderNode* NewJunction();
    static void Link(CLadderNode* left, CLadderNode* right);
    void SelectNode(CLadderNode* node);
    // The element the selection moves to when `element` (a path or a plain node) takes a deleted one's place.
    CLadderNode* ElementToSelect(CLadderNode* element) const;
    CLadderNode* FirstElementRight(CLadderNode* junction) const;
    // Takes the node out of the list and every list that refers to it; it is deleted with the branch tree.
    void DestroyNode(CLadderNode* node);
    // The split takes the start junction's right neighbours in its place, the merge the end junction's left
    // ones; the start and end junctions go.
    void MergeJunctions(CLadderNode* split, CLadderNode* start, CLadderNode* merge, CLadderNode* end);
    bool DeleteWholePath(CLadderNode* element, CLadderNode* left, CLadderNode* right);
    bool DeleteFromSeries(CLadderNode* element, CLadderNode* series, CLadderNode* left, CLadderNode* right);
    bool PlaceIntoWire(std::unique_ptr<CLadderNode> node, CLadderNode* wire);
    bool InsertParallelNode(int nodeTypeId);
    CLadderNode* FirstCandidateToRightRail() const;

    // Its branch objects are owned; a plain node root is the node list's. Deriving a deferred tree fills it in
    // GetRoot, as the tree is derived from the graph and not part of the diagram's state. The flag comes first,
    // so that it fills the padding at the end of the base.
    mutable bool m_rootDeferred = false;
    mutable CLadderNode* m_root = nullptr;
    NodeList m_nodes;
    std::unique_ptr<EditingState> m_editing;
    CLadderNode m_leftRail;
    CLadderNode m_rightRail;
};
