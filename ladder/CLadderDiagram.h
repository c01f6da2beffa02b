#pragma once
#include "ladder/CLadderNode.h"
#include "ladder/CVisualEntity.h"
#include "platform/ObjectList.h"

#include <vector>

class CFindInfo;

// The ladder diagram of one network: the node graph between its two rails, which is what is edited and
// stored, and the series/parallel branch tree derived from it, which layout, drawing, IL emission and the
// editing rules walk. It also keeps the rubber-band multi-selection and the link candidates of a link drag.
class CLadderDiagram : public CVisualEntity {
    DECLARE_SERIAL_CLASS(CLadderDiagram)

public:
    // The stored index lists are 16-bit and 0xFFFE and 0xFFFF name the rails.
    static constexpr qsizetype kMaxNodes = 65534;

    CLadderDiagram();
    ~CLadderDiagram() override;

    // The project's CLadderDiagramModel, or null without a ladder host.
    const CVisualModel* GetModel() const override;
    void SetScale(double x, double y) override;
    // Also empties the multi-selection.
    void Deselect() override;
    // The rectangle is in the coordinates of the diagram's parent.
    bool SelectInRect(CRect rect) override;
    // Reading checks the graph before anything uses it (see LadderGraphCheck.h) and builds the branch tree; a
    // stream that fails raises CArchiveException (CMyException for a user instruction the project lacks) and
    // leaves the diagram empty, without even its rung. Storing runs the same checks first: a damaged graph
    // raises CArchiveException (cause Refused) before its nodes are written.
    void Serialize(CArchive& ar) override;

    // Left rail -> one junction -> right rail.
    void InitEmptyRung();

    CObjectList<CLadderNode>& GetNodes() { return m_nodes; }
    const CObjectList<CLadderNode>& GetNodes() const { return m_nodes; }
    CLadderNode& GetLeftRail() { return m_leftRail; }
    CLadderNode& GetRightRail() { return m_rightRail; }
    std::vector<CLadderNode*>& GetMultiSelection() { return m_multiSelection; }
    std::vector<CLadderNode*>& GetLinkCandidates() { return m_linkCandidates; }
    bool IsLinkCandidate(const CLadderNode* node) const;

    CLadderNode* GetRoot() const { return m_root; }
    // Replaces the branch tree; the previous tree's branch objects are deleted.
    void SetRoot(CLadderNode* root);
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

    int GetDragOffsetX() const { return m_dragOffsetX; }
    int GetDragOffsetY() const { return m_dragOffsetY; }
    void SetDragOffset(int x, int y) {
        m_dragOffsetX = x;
        m_dragOffsetY = y;
    }

private:
    void Store(CArchive& ar);
    void Load(CArchive& ar);
    void Clear();
    CLadderNode* NewJunction();
    static void Link(CLadderNode* left, CLadderNode* right);
    // Deletes an element, keeping the graph one the branch tree can be built from.
    void RemoveElement(CLadderNode* element);

    CObjectList<CLadderNode> m_nodes;
    CObjectList<CLadderNode> m_spareLinkNodes;
    std::vector<CLadderNode*> m_multiSelection; // not owned
    std::vector<CLadderNode*> m_linkCandidates; // not owned
    CLadderNode m_leftRail;
    CLadderNode m_rightRail;
    CLadderNode* m_root = nullptr; // its branch objects are owned; a plain node root is the node list's
    int m_dragOffsetX = 0;
    int m_dragOffsetY = 0;
};
