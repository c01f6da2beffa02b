#pragma once
#include "ladder/CAddrIndexNode.h"

#include <QHash>
#include <QString>
#include <deque>

// The used elements of one address type (by its prefix), in order of first use, found by element number.
class CAddrIndexTable {
public:
    explicit CAddrIndexTable(QString prefix) : m_prefix(std::move(prefix)) {}
    CAddrIndexTable(const CAddrIndexTable&) = delete;
    CAddrIndexTable& operator=(const CAddrIndexTable&) = delete;

    const QString& GetPrefix() const { return m_prefix; }
    const std::deque<CAddrIndexNode>& GetNodes() const { return m_nodes; }
    // Null when the element is not used.
    CAddrIndexNode* FindNode(int32_t number) const { return m_byNumber.value(number, nullptr); }
    CAddrIndexNode& FindOrAddNode(int32_t number);

private:
    QString m_prefix;
    std::deque<CAddrIndexNode> m_nodes;
    QHash<int32_t, CAddrIndexNode*> m_byNumber;
};
