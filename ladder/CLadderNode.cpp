/*
 * Implements one node of a ladder diagram: its operand boxes, the layout data held in its
 * placement (margins, two connection points, a cached right-rail flag), its ordered left and right
 * neighbour lists and its stream form. A node made in memory gets its operand boxes from Init. A
 * read node gets them from the archive instead, and has its connection points remade there.
 * Neighbours are stored as serial indexes and only become pointers when ResolveNeighbours runs
 * after every node exists. Ids above the structural band carry their type's name in memory
 * archives, so a read node takes the project's id for that name.
 */
#include "ladder/CLadderNode.h"

#include "ladder/CModelCollection.h"
#include "ladder/CMyException.h"
#include "ladder/LadderHost.h"
#include "ladder/LadderNodeTypes.h"
#include "ladder/NodeTypeIds.h"
#include "platform/Archive.h"
#include "platform/PromptPort.h"
#include "project/CLadderNodeType.h"

IMPLEMENT_SERIAL_CLASS(CLadderNode, CVisualEntity, 0)

namespace {

constexpr int kRetNodeType = 15;
constexpr int kWireBox = 2;
constexpr int kWireCoil = 3;
constexpr int kUnknownUserInstText = 531;
constexpr int kUserInstMismatchText = 530;
constexpr quint32 kOperandEditStyle = 0x50000080;
constexpr COLORREF kOperandTextColor = 136;
// Position codes of the operand boxes of a box's inputs and outputs.
constexpr int kInputPosition = 2;
constexpr int kOutputPosition = 0;

// The operand boxes of the built-in node types 1 to 46, as position codes.
std::vector<int> BuiltInOperandPositions(int nodeTypeId) {
    // Types 6, 27 and 28 get two boxes and the listed ids none; any other id from 29 up gets two
    // boxes of code 1 and any lower id one. AddOperandBox keeps only each code's low two bits.
    switch (nodeTypeId) {
    case 6:
        return {1, 0};
    case 27:
    case 28:
        return {1, 2};
    case 8:
    case 13:
    case 15:
    case 21:
    case 22:
    case 23:
    case 24:
    case 26:
        return {};
    default:
        return nodeTypeId >= 29 ? std::vector<int>{1, 1} : std::vector<int>{1};
    }
}

bool IsBuiltIn(int nodeTypeId) {
    return nodeTypeId >= 1 && nodeTypeId <= 46;
}

QString RefusalText(int textId, const QString& name) {
    const QString format = PromptPort::LoadString(textId);
    const QString placeholder = QStringLiteral("%s");
    // Every %s in the loaded text becomes the name, and a text without one gets the name appended:
    // the format "A %s B" with the name X gives "A X B".
    return format.contains(placeholder) ? QString(format).replace(placeholder, name) : format + name;
}

} // namespace

const CVisualModel* CLadderNode::GetModel() const {
    const LadderHost* host = GetLadderHost();
    return host ? host->GetModelCollection().FindModel(m_nodeTypeId) : nullptr;
}

void CLadderNode::ReleaseLayout() {
    CVisualEntity::ReleaseLayout();
    for (CTextBox* operand : m_operands)
        operand->ReleaseLayout();
}

void CLadderNode::Init() {
    SetScale(1.0, 1.0);
    CreateConnectionPoints();
    if (IsBuiltIn(m_nodeTypeId)) {
        // Only a node without boxes gets the defaults, so running Init again on a node that
        // already has operands does not double them.
        if (m_operands.IsEmpty()) {
            for (const int position : BuiltInOperandPositions(m_nodeTypeId))
                AddOperandBox(position);
        }
        return;
    }
    if (m_nodeTypeId >= NodeTypeId::Junction && m_nodeTypeId <= NodeTypeId::RightRail)
        return;
    const CLadderNodeType* type = FindLadderNodeType(m_nodeTypeId);
    if (type && type->WireType == kWireBox)
        AddParameterBoxes(*type);
}

void CLadderNode::CreateConnectionPoints() {
    // Link nodes number their points 2 and 3, all others 0 and 1. Setting the key here also ends
    // the kNoPoints state, in which PointSlot refuses every key.
    m_firstPointKey = m_nodeTypeId == NodeTypeId::LinkNode ? 2 : 0;
    if (GetPlacement())
        MadeNodePlacement().points = {};
}

std::unique_ptr<CVisualEntity::Placement> CLadderNode::NewPlacement() const {
    return std::make_unique<NodePlacement>();
}

int CLadderNode::GetLeftMargin() const {
    return PlacedValue(&NodePlacement::leftMargin, 0);
}

void CLadderNode::SetLeftMargin(int margin) {
    SetPlacedValue(&NodePlacement::leftMargin, margin, 0);
}

int CLadderNode::GetRightMargin() const {
    return PlacedValue(&NodePlacement::rightMargin, 0);
}

void CLadderNode::SetRightMargin(int margin) {
    SetPlacedValue(&NodePlacement::rightMargin, margin, 0);
}

bool CLadderNode::LeadsToRightRailInLayout() const {
    return PlacedValue(&NodePlacement::leadsToRightRail, false);
}

void CLadderNode::SetLeadsToRightRailInLayout(bool leads) {
    SetPlacedValue(&NodePlacement::leadsToRightRail, leads, false);
}

CLadderNode* CLadderNode::GetLeft() const {
    return m_left.empty() ? nullptr : m_left.front();
}

CLadderNode* CLadderNode::GetRight() const {
    return m_right.empty() ? nullptr : m_right.front();
}

CLadderNode* CLadderNode::FindBranchOf(const CLadderNode* junction) {
    // A plain node is its own branch when the junction is its first left or right neighbour; later
    // entries in the lists are not checked.
    return junction == GetLeft() || junction == GetRight() ? this : nullptr;
}

CLadderNode* CLadderNode::FindParentOf(const CLadderNode*) {
    return this;
}

bool CLadderNode::IsCoil() const {
    return LadderWireType(m_nodeTypeId) == kWireCoil;
}

bool CLadderNode::IsRet() const {
    return m_nodeTypeId == kRetNodeType;
}

bool CLadderNode::IsBox() const {
    return LadderWireType(m_nodeTypeId) == kWireBox;
}

bool CLadderNode::IsJunction() const {
    return m_nodeTypeId == NodeTypeId::Junction;
}

CPoint* CLadderNode::GetConnectionPoint(quint16 key) {
    const int slot = PointSlot(key);
    return slot < 0 ? nullptr : &MadeNodePlacement().points[slot];
}

CPoint CLadderNode::GetPoint(quint16 key) const {
    const int slot = PointSlot(key);
    return slot < 0 || !GetPlacement() ? CPoint() : GetNodePlacement()->points[slot];
}

int CLadderNode::PointSlot(quint16 key) const {
    // Example: a link node's first key is 2, so key 3 gives slot 1, while key 0 gives -2 and is
    // refused.
    const int slot = int(key) - m_firstPointKey;
    return m_firstPointKey == kNoPoints || slot < 0 || slot > 1 ? -1 : slot;
}

void CLadderNode::SetPoint(quint16 key, const CPoint& point) {
    if (CPoint* existing = GetConnectionPoint(key))
        *existing = point;
}

CSize CLadderNode::GetSize() const {
    const LadderHost* host = GetLadderHost();
    const CLadderNodeModel* model = host ? host->GetModelCollection().FindModel(m_nodeTypeId) : nullptr;
    const int margins = GetLeftMargin() + GetRightMargin();
    // Without a host or model only the margins count and the height is 0. With margins 5 and 7 and
    // a 40 by 60 symbol the size is 52 by 60.
    if (!model)
        return CSize(margins, 0);
    return CSize(margins + model->GetSymbolWidth(), model->GetSymbolHeight());
}

CTextBox* CLadderNode::AddOperandBox(int positionCode) {
    auto box = std::make_unique<CTextBox>();
    box->SetText(QStringLiteral("????"));
    box->SetKind(CTextBox::Operand);
    box->SetEditStyle(kOperandEditStyle);
    box->SetTextColor(kOperandTextColor);
    box->SetPositionCode(positionCode & 3);
    box->SetParent(this);
    return m_operands.AddTail(std::move(box));
}

void CLadderNode::AddParameterBoxes(const CLadderNodeType& type, const QStringList& texts) {
    qsizetype nextText = 0;
    for (const auto& param : type.Params) {
        const int direction = param->Direction;
        if (direction != 1 && direction != 2 && direction != 3)
            continue;
        CTextBox* box = AddOperandBox(direction == 2 ? kOutputPosition : kInputPosition);
        if (nextText < texts.size())
            box->SetText(texts[nextText++]);
    }
}

bool CLadderNode::LeadsToRightRail() const {
    const CLadderNode* node = this;
    // A junction with no right neighbour, or with several, ends the walk with false. A node that
    // is not a junction ends it at once, so the right rail itself answers true.
    while (node->IsJunction()) {
        if (node->m_right.size() != 1)
            return false;
        node = node->m_right.front();
    }
    return node->m_nodeTypeId == NodeTypeId::RightRail;
}

void CLadderNode::Serialize(CArchive& ar) {
    CVisualEntity::Serialize(ar);
    // A name travels only in a memory archive and only for ids above the structural band. Loading
    // tests the same two facts on the id it has just read, so both sides agree on whether a string
    // follows.
    const bool named = m_nodeTypeId > NodeTypeId::StructuralBandLast;
    if (ar.IsStoring()) {
        ar.WriteUInt16(quint16(m_nodeTypeId));
        if (named && ar.IsMemoryArchive()) {
            const CLadderNodeType* type = FindLadderNodeType(ar, m_nodeTypeId);
            ar.WriteString(type ? type->Name : QString());
        }
        ar.WriteUInt32(m_serialIndex);
        WriteIndexList(ar, m_left);
        WriteIndexList(ar, m_right);
        m_operands.Serialize(ar);
        return;
    }
    m_nodeTypeId = ar.ReadUInt16();
    QString name;
    const bool hasName = m_nodeTypeId > NodeTypeId::StructuralBandLast && ar.IsMemoryArchive();
    if (hasName)
        name = ar.ReadString();
    const quint32 serialIndex = ar.ReadUInt32();
    if (serialIndex > kRightRailIndex)
        throw CArchiveException(CArchiveException::Cause::BadIndex,
                                QStringLiteral("A ladder node has the serial index %1").arg(serialIndex));
    m_serialIndex = quint16(serialIndex);
    // Only indexes are read here; the pointers come later from ResolveNeighbours.
    StoredNeighbourIndexes::ReadNodeLists(ar);
    m_operands.Serialize(ar);
    for (CTextBox* box : m_operands)
        box->SetParent(this);
    CreateConnectionPoints();
    // This runs after the operands are read because it compares their count with the type's
    // parameters. It can throw after the rest of the node has already been read.
    if (hasName)
        ResolveUserInstName(FindUserInstNodeType(ar, name), name);
}

void CLadderNode::WriteIndexList(CArchive& ar, const NeighbourList& neighbours) const {
    ar.WriteCount(quint32(neighbours.size()));
    for (const CLadderNode* neighbour : neighbours)
        ar.WriteUInt16(quint16(neighbour->m_serialIndex));
}

// A pasted node follows the project's instruction of the same name, whatever its id there. Every user
// instruction registers its node type under its name, so the node types answer for them.
void CLadderNode::ResolveUserInstName(const CLadderNodeType* inst, const QString& name) {
    if (!inst)
        throw CMyException(RefusalText(kUnknownUserInstText, name));
    // The id is replaced before the count check, so a node refused for a parameter mismatch
    // already carries the project's id.
    m_nodeTypeId = inst->ID;
    if (qsizetype(inst->Params.size()) != m_operands.GetCount())
        throw CMyException(RefusalText(kUserInstMismatchText, name));
}

void CLadderNode::ResolveNeighbours(const StoredNeighbourIndexes::Lists& lists, const std::vector<CLadderNode*>& nodes,
                                    CLadderNode& leftRail, CLadderNode& rightRail) {
    const auto resolve = [&](std::span<const quint16> indexes, NeighbourList& neighbours) {
        neighbours.clear();
        neighbours.reserve(indexes.size());
        for (const quint16 index : indexes) {
            // Rail indexes are matched first. Any other index is a position in nodes, and one at
            // or past its end throws.
            if (index == kLeftRailIndex)
                neighbours.push_back(&leftRail);
            else if (index == kRightRailIndex)
                neighbours.push_back(&rightRail);
            else if (index < nodes.size())
                neighbours.push_back(nodes[index]);
            else
                throw CArchiveException(CArchiveException::Cause::BadIndex,
                                        QStringLiteral("A ladder node names neighbour %1 of a diagram of %2 nodes")
                                            .arg(index)
                                            .arg(nodes.size()));
        }
    };
    resolve(lists.left, m_left);
    resolve(lists.right, m_right);
}
