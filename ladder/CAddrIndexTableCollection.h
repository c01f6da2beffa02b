#pragma once
#include "ladder/CAddrIndexTable.h"

#include <QHash>
#include <QString>
#include <deque>
#include <memory>
#include <vector>

class CAddrType;
struct OperandContext;

// The address cross-reference index of the project: for every element that the ladder programs use, the
// places that use it, grouped by address type in order of first use. It points into the program units, is
// rebuilt from them on demand and is never stored.
class CAddrIndexTableCollection {
public:
    CAddrIndexTableCollection() = default;
    CAddrIndexTableCollection(const CAddrIndexTableCollection&) = delete;
    CAddrIndexTableCollection& operator=(const CAddrIndexTableCollection&) = delete;

    // Empties the index; the record store keeps its memory for the next rebuild.
    void RemoveAll();
    const std::deque<CAddrIndexTable>& GetTables() const { return m_tables; }
    // Null when no element of that prefix is used (case-sensitive).
    CAddrIndexTable* FindTable(const QString& prefix) const { return m_byPrefix.value(prefix, nullptr); }

    // Enters the elements that the operand at `index` of the node names: an address (and the element after it
    // for a 32-bit parameter), the index register of an indexed operand, the 4n bits of a "Kn" group. Constants
    // enter nothing. False when the operand's text does not classify.
    bool AddOperandRefs(const OperandContext& context, CTextBox* operand, int index, CLogicProg* unit,
                        CNetwork* network, CLadderNode* node);
    // Enters one use of the address of that type.
    void AddAddressRef(const CAddrType& type, const QString& address, const CLocateInfoNode& location);

private:
    void AddElementRef(const CAddrType& type, int32_t number, const CLocateInfoNode& location);
    CAddrIndexNode::Record& NewRecord(const CLocateInfoNode& location);

    static constexpr std::size_t kRecordsPerBlock = 4096;

    std::deque<CAddrIndexTable> m_tables;
    QHash<QString, CAddrIndexTable*> m_byPrefix;
    QHash<const CAddrType*, CAddrIndexTable*> m_byType;
    // Rebuilds reuse the blocks: a project's index is rebuilt each time the usage window becomes active.
    std::vector<std::unique_ptr<CAddrIndexNode::Record[]>> m_recordBlocks;
    std::size_t m_recordsUsed = 0;
};
