/*
 * Builds the cross-reference index. Each operand's text is resolved, classified and turned into
 * element uses. Each use is a record taken from block storage and chained to the element's node in
 * the table for its address type's prefix. A table is found by type pointer first and by prefix
 * second, so types that share a prefix land in one table. RemoveAll drops the tables and resets
 * the record counter but keeps the blocks, so a rebuild overwrites the old records in place.
 */
#include "ladder/CAddrIndexTableCollection.h"

#include "ladder/CLadderNode.h"
#include "project/CConfigCollection.h"
#include "project/OperandText.h"

namespace {

constexpr int kDoubleWordWidth = 32;
constexpr int kBitsPerGroupDigit = 4;

bool IsAddress(OperandKind kind) {
    return kind == OperandKind::PlainAddress || kind == OperandKind::IndexedAddress;
}

bool IsIndexed(OperandKind kind) {
    return kind == OperandKind::IndexedAddress || kind == OperandKind::IndexedBitGroup;
}

bool IsBitGroup(OperandKind kind) {
    return kind == OperandKind::BitGroup || kind == OperandKind::IndexedBitGroup;
}

// The data width of the node's parameter that the operand at `index` stands for; 0 when the node type or the
// parameter is unknown.
int32_t ParameterWidth(const CConfigCollection& catalogs, const CLadderNode* node, int index) {
    const CLadderNodeType* type =
        node ? catalogs.LadderNodeTypeTable.FindLadderNodeType(node->GetNodeTypeId()) : nullptr;
    const CParaType* parameter = type ? type->GetParam(index) : nullptr;
    return parameter ? parameter->DataWidth : 0;
}

} // namespace

// The hashes only point into m_tables, so all three go together; resetting the counter makes
// NewRecord start again at the first slot of the first block.
void CAddrIndexTableCollection::RemoveAll() {
    m_byType.clear();
    m_byPrefix.clear();
    m_tables.clear();
    m_recordsUsed = 0;
}

// True also when nothing is entered, for instance for a constant or a main part of no known type.
bool CAddrIndexTableCollection::AddOperandRefs(const OperandContext& context, CTextBox* operand, int index,
                                               CLogicProg* unit, CNetwork* network, CLadderNode* node) {
    if (context.catalogs == nullptr || operand == nullptr)
        return false;
    QString address;
    QString symbol;
    ResolveOperandText(context, operand->GetText(), address, symbol);
    const CAddrTypeTable& addrTypes = context.catalogs->AddrTypeTable;
    ClassifiedOperand parts;
    if (!addrTypes.ClassifyOperand(address, parts))
        return false;

    const CLocateInfoNode location(unit, network, node, operand);
    QString main = parts.MainPart;
    // The main type is looked up only for addresses and bit groups; any other kind enters nothing
    // through its main part.
    const CAddrType* mainType =
        IsAddress(parts.Kind) || IsBitGroup(parts.Kind) ? addrTypes.FindAddrType(main) : nullptr;
    if (mainType != nullptr && IsAddress(parts.Kind)) {
        AddAddressRef(*mainType, main, location);
        // A 32-bit parameter also occupies the next element: element 10 used this way also enters
        // element 11.
        if (ParameterWidth(*context.catalogs, node, index) == kDoubleWordWidth)
            AddElementRef(*mainType, mainType->ParseAddrNumber(main) + 1, location);
    }
    // An indexed operand's index register is entered under its own type; a register of no known
    // type is skipped.
    if (IsIndexed(parts.Kind)) {
        QString indexRegister = parts.IndexPart;
        if (const CAddrType* indexType = addrTypes.FindAddrType(indexRegister))
            AddAddressRef(*indexType, indexRegister, location);
    }
    if (mainType != nullptr && IsBitGroup(parts.Kind)) {
        const int32_t first = mainType->ParseAddrNumber(main);
        // The group counts digits of four bits from GroupSize plus one: a GroupSize of 1 gives (1
        // + 1) * 4 = 8 elements, first to first + 7.
        const int32_t bits = (parts.GroupSize + 1) * kBitsPerGroupDigit;
        for (int32_t bit = 0; bit < bits; ++bit)
            AddElementRef(*mainType, first + bit, location);
    }
    return true;
}

void CAddrIndexTableCollection::AddAddressRef(const CAddrType& type, const QString& address,
                                              const CLocateInfoNode& location) {
    AddElementRef(type, type.ParseAddrNumber(address), location);
}

void CAddrIndexTableCollection::AddElementRef(const CAddrType& type, int32_t number, const CLocateInfoNode& location) {
    // A type seen before finds its table directly, without the prefix lookup.
    CAddrIndexTable* table = m_byType.value(&type, nullptr);
    if (table == nullptr) {
        // Types of one prefix share their table.
        table = FindTable(type.Prefix);
        if (table == nullptr) {
            // The deque keeps earlier tables where they are, so the pointers in both hashes stay
            // valid.
            table = &m_tables.emplace_back(type.Prefix);
            m_byPrefix.insert(type.Prefix, table);
        }
        m_byType.insert(&type, table);
    }
    table->FindOrAddNode(number).AddLocation(NewRecord(location));
}

CAddrIndexNode::Record& CAddrIndexTableCollection::NewRecord(const CLocateInfoNode& location) {
    // With 4096 records a block, record number 5000 goes to block 1, slot 904.
    const std::size_t block = m_recordsUsed / kRecordsPerBlock;
    // A block is allocated only when the counter passes the blocks already held; after RemoveAll
    // the kept blocks are used first.
    if (block == m_recordBlocks.size())
        m_recordBlocks.push_back(std::make_unique<CAddrIndexNode::Record[]>(kRecordsPerBlock));
    CAddrIndexNode::Record& record = m_recordBlocks[block][m_recordsUsed++ % kRecordsPerBlock];
    record.location = location;
    // A reused record may still hold a link from the previous build, so the chain is cut here.
    record.next = nullptr;
    return record;
}
