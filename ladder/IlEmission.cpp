/*
 * Walks each network's branch tree, passing every entity to its model's EmitIL. While the models
 * write, it gives them instruction names, operand addresses checked once per build, and error
 * reports that go both to the build output and to the compile-error list. EmitNetwork must set the
 * unit and network before the models call back, because reports locate nodes through them.
 */
#include "ladder/IlEmission.h"

#include "ladder/AppendNodeOperands.h"
#include "ladder/CLadderNodeModel.h"
#include "ladder/CLogicProg.h"
#include "ladder/CModelCollection.h"
#include "ladder/CNetwork.h"
#include "ladder/CompileErrorList.h"
#include "ladder/EmissionStringIds.h"
#include "ladder/TransientBranchTree.h"
#include "ladder/WireContext.h"
#include "platform/PromptPort.h"
#include "project/CConfigCollection.h"
#include "project/base/OutputLines.h"

IlEmission::IlEmission(const CConfigCollection& catalogs, const CModelCollection& models,
                       const OperandContext& operands, CompileErrorList& errors)
    : m_catalogs(catalogs), m_models(models), m_operands(operands), m_errors(errors) {
    using namespace EmissionStringId;
    // These ids must match m_messages in order and count (ten); each is paired with its loaded
    // text so that Message can look it up by id.
    const int ids[] = {RightRailContact, LeftRailElement, McrWithoutMc, RetWithoutStl,  NextWithoutFor,
                       ShortCircuit,     UnsupportedNode, LogicError,   ParameterError, MisplacedStl};
    for (size_t i = 0; i < m_messages.size(); ++i)
        m_messages[i] = {ids[i], PromptPort::LoadString(ids[i])};
}

bool IlEmission::EmitNetwork(CLogicProg& unit, CNetwork& network, QStringList& lines) {
    m_unit = &unit;
    m_network = &network;
    // The step-ladder flag and the open-block counter belong to one network and are reset here;
    // the unit's block pairing is left to the build.
    m_stepLadder = false;
    m_openBlocks = 0;
    // The tree lives only for this walk; a diagram with no root emits nothing and counts as
    // success.
    const TransientBranchTree tree(network.GetDiagram());
    CLadderNode* root = tree.Root();
    return !root || Emit(root, nullptr, WireContext::None, WireContext::Network, lines);
}

bool IlEmission::Emit(CLadderNode* entity, CLadderNode* parent, int parentContext, int context, QStringList& lines) {
    return m_models.FindModel(entity->GetNodeTypeId())->EmitIL(entity, parent, parentContext, context, lines, *this);
}

bool IlEmission::InstructionName(int code, CLadderNode* node, QString& name) {
    const CInstType* type = m_catalogs.InstTypeTable.FindInstType(code);
    if (!type || type->Name.isEmpty()) {
        Report(node, EmissionStringId::UnsupportedNode);
        return false;
    }
    name = type->Name;
    return true;
}

bool IlEmission::AppendInstruction(int code, CLadderNode* node, QStringList& lines) {
    QString name;
    if (!InstructionName(code, node, name))
        return false;
    lines.append(name);
    return true;
}

bool IlEmission::AppendOperands(const CLadderNode& node, QString& line) {
    int index = 0;
    for (const CTextBox* box : node.GetOperands()) {
        // The key is node type, parameter index and text, so a given text at a given parameter is
        // validated once per build; a refused one is cached as empty and fails again without a
        // recheck.
        auto [entry, added] = m_addresses.try_emplace({node.GetNodeTypeId(), index, box->GetText()});
        if (added) {
            QString address;
            if (OperandAddress(m_operands, node.GetNodeTypeId(), index, entry->first.text, true, address))
                entry->second = address;
        }
        if (!entry->second)
            return false;
        line += QLatin1String("  ") + *entry->second;
        ++index;
    }
    return true;
}

size_t IlEmission::OperandKeyHash::operator()(const OperandKey& key) const {
    // Node type and index are folded into the seed; for example, type 3 at index 2 gives seed
    // 3*64+2 = 194.
    return qHash(key.text, size_t(key.nodeTypeId) * 64 + size_t(key.index));
}

const CLadderNodeType* IlEmission::NodeType(int nodeTypeId) const {
    return m_catalogs.LadderNodeTypeTable.FindLadderNodeType(nodeTypeId);
}

CLocateInfoNode IlEmission::PlaceOf(CLadderNode* node) const {
    return CLocateInfoNode(m_unit, m_network, node);
}

void IlEmission::ReportAt(const CLocateInfoNode& place, const QString& message) {
    // A place without a network reports number 0.
    const int number = place.Network ? place.Network->GetNumber() : 0;
    AddOutputLine(QStringLiteral(">>Network %1:").arg(number) + message);
    m_errors.Append({place.Unit ? place.Unit->GetName() : QString(), number, NodePosition(place), {}});
}

int IlEmission::NodePosition(const CLocateInfoNode& place) {
    if (!place.Network || !place.Node)
        return -1;
    int position = 0;
    for (const CLadderNode* node : place.Network->GetDiagram().GetNodes()) {
        if (node == place.Node)
            return position;
        ++position;
    }
    return -1;
}

void IlEmission::Report(CLadderNode* node, int messageId) {
    ReportAt(PlaceOf(node), Message(messageId));
}

void IlEmission::ReportNode(CLadderNode* node, int messageId, int detailId) {
    const CLadderNodeType* type = NodeType(node->GetNodeTypeId());
    // Without a node type, the line starts with just the colon.
    QString message = (type ? type->Discription : QString()) + u':' + Message(messageId);
    if (detailId != 0)
        message += u':' + Message(detailId);
    ReportAt(PlaceOf(node), message);
}

const QString& IlEmission::Message(int messageId) const {
    // An unknown id answers this empty string, which lives for the whole run.
    static const QString none;
    for (const auto& [id, text] : m_messages) {
        if (id == messageId)
            return text;
    }
    return none;
}
