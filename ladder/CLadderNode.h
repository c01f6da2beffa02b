#pragma once
#include "ladder/CTextBox.h"
#include "ladder/CVisualEntity.h"
#include "ladder/StoredNeighbourIndexes.h"
#include "platform/InlineVector.h"
#include "platform/LinkedObjectList.h"
#include "platform/ObjectVector.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

class CLadderNodeType;

// One node of a ladder diagram's graph: an element (instruction or empty wire), a junction where wires meet,
// a rail, or a temporary link node of the layout. Neighbour lists are ordered: the first left and right
// neighbours are GetLeft and GetRight, and a split junction's right neighbours give its paths' order. The
// diagram owns its nodes; a node owns its operand boxes.
class CLadderNode : public CVisualEntity {
    DECLARE_SERIAL_CLASS(CLadderNode)

public:
    // A serial index that names a rail in the stored index lists.
    static constexpr quint32 kLeftRailIndex = 0xFFFE;
    static constexpr quint32 kRightRailIndex = 0xFFFF;

    // Most nodes have one or two neighbours on a side and one or two operands.
    using NeighbourList = InlineVector<CLadderNode*, 2>;
    using OperandList = CObjectVector<CTextBox, 2>;

    CLadderNode() = default;
    explicit CLadderNode(int nodeTypeId) : m_nodeTypeId(nodeTypeId) {}

    const CVisualModel* GetModel() const override;
    void Serialize(CArchive& ar) override;
    // The node's and its operand boxes'.
    void ReleaseLayout() override;

    // For a node made in memory: scale 1, the connection points and the operand boxes of its type.
    virtual void Init();
    virtual CLadderNode* GetLeft() const;
    virtual CLadderNode* GetRight() const;
    // The innermost branch having the junction as an end of itself or of a direct member, or null.
    virtual CLadderNode* FindBranchOf(const CLadderNode* junction);
    virtual CLadderNode* FindParentOf(const CLadderNode* node);
    virtual bool IsCoil() const;
    virtual bool IsRet() const;
    virtual bool IsBox() const;
    // True for the series and parallel branches of the derived tree, which own their branch members.
    virtual bool IsBranch() const { return false; }

    int GetNodeTypeId() const { return m_nodeTypeId; }
    void SetNodeTypeId(int id) { m_nodeTypeId = id; }
    bool IsJunction() const;

    NeighbourList& GetLeftNeighbours() { return m_left; }
    const NeighbourList& GetLeftNeighbours() const { return m_left; }
    NeighbourList& GetRightNeighbours() { return m_right; }
    const NeighbourList& GetRightNeighbours() const { return m_right; }

    // The layout's margins, 0 before the node is laid out.
    int GetLeftMargin() const;
    void SetLeftMargin(int margin);
    int GetRightMargin() const;
    void SetRightMargin(int margin);
    // Null when the node has no point under the key (0 left, 1 right; 2 top and 3 bottom of a link node).
    // Points are (0, 0) until the node is laid out.
    CPoint* GetConnectionPoint(quint16 key);
    // The point under the key, (0, 0) when there is none; setting a point the node lacks does nothing.
    CPoint GetPoint(quint16 key) const;
    void SetPoint(quint16 key, const CPoint& point);
    // Left margin + symbol width + right margin, by symbol height.
    CSize GetSize() const;

    // The node's position in the diagram's node list as last numbered, or the index of a rail; an index never
    // exceeds 0xFFFF (the index lists hold 16 bits), though the node stream holds 32.
    quint32 GetSerialIndex() const { return m_serialIndex; }
    void SetSerialIndex(quint32 index) {
        Q_ASSERT(index <= kRightRailIndex);
        m_serialIndex = quint16(index);
    }
    // After reading: the neighbours the node's index lists name (the rails by their indexes, other nodes by their
    // position in `nodes`). An index that names nothing raises CArchiveException.
    void ResolveNeighbours(const StoredNeighbourIndexes::Lists& lists, const std::vector<CLadderNode*>& nodes,
                           CLadderNode& leftRail, CLadderNode& rightRail);

    OperandList& GetOperands() { return m_operands; }
    const OperandList& GetOperands() const { return m_operands; }
    // A new "????" operand box with the position code in its low two bits.
    CTextBox* AddOperandBox(int positionCode);
    // Appends the operand boxes of a box-kind node type, one per input or output parameter; the texts are
    // handed out in order while any remain.
    void AddParameterBoxes(const CLadderNodeType& type, const QStringList& texts = {});

    // Follows single right neighbours through junctions; true when that ends at the right rail.
    bool LeadsToRightRail() const;
    // LeadsToRightRail as found when the diagram's layout pass began, so that a long chain of junctions is not
    // followed once for each of them.
    bool LeadsToRightRailInLayout() const;
    void SetLeadsToRightRailInLayout(bool leads);

protected:
    std::unique_ptr<Placement> NewPlacement() const override;

private:
    // What layout finds for the node, held in its placement.
    struct NodePlacement : Placement {
        int leftMargin = 0;
        int rightMargin = 0;
        std::array<CPoint, 2> points{};
        bool leadsToRightRail = false;
    };
    const NodePlacement* GetNodePlacement() const { return static_cast<const NodePlacement*>(GetPlacement()); }
    NodePlacement& MadeNodePlacement() { return static_cast<NodePlacement&>(MadePlacement()); }

    void CreateConnectionPoints();
    // 0 or 1 for a point the node has, otherwise -1.
    int PointSlot(quint16 key) const;
    void WriteIndexList(CArchive& ar, const NeighbourList& neighbours) const;
    void ResolveUserInstName(const CLadderNodeType* inst, const QString& name);

    // The small fields come first, where they share the last word of the base's fields.
    // A node has two points, under keys 0 and 1 (2 and 3 for a link node), once they are made.
    static constexpr qint8 kNoPoints = -1;
    qint8 m_firstPointKey = kNoPoints;
    quint16 m_serialIndex = 0;
    int m_nodeTypeId = 0;
    NeighbourList m_left;  // not owned
    NeighbourList m_right; // not owned
    OperandList m_operands;
    // The node's place in its diagram's node list.
    friend class CLinkedObjectList<CLadderNode>;
    CListLinks<CLadderNode> m_listLinks;
};
