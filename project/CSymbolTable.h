#pragma once
#include "platform/ObjectList.h"
#include "project/CSymbolNode.h"
#include "project/SymbolKeyIndex.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class CXmlNodeWrapper;

// A named list of symbol rows: one system table of the model or one of the user's own. Look-ups by symbol
// and by address run for every operand drawn, so each has a first-match index. Rows added, removed or changed
// one at a time keep it current; reordering or replacing rows has it rebuilt on the next look-up.
class CSymbolTable : public CObject {
    DECLARE_SERIAL_CLASS(CSymbolTable)

    CSymbolTable() = default;
    CSymbolTable(const CSymbolTable&) = delete;
    CSymbolTable& operator=(const CSymbolTable&) = delete;

    const QString& Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    // System tables come from the model's "SystemSymbol.xml"; the flag is never stored.
    bool IsSystem() const { return m_system; }
    void SetSystem(bool system) { m_system = system; }

    const CObjectList<CSymbolNode>& GetNodes() const { return m_nodes; }
    qsizetype GetCount() const { return m_nodes.GetCount(); }

    CSymbolNode* AddNode(std::unique_ptr<CSymbolNode> node);
    // Inserts before `existing`, or appends when `existing` is not in the table.
    CSymbolNode* InsertNodeBefore(const CSymbolNode* existing, std::unique_ptr<CSymbolNode> node);
    // The same for several rows, in their order.
    void InsertNodesBefore(const CSymbolNode* existing, std::vector<std::unique_ptr<CSymbolNode>> nodes);
    // Null when the node is not in the table.
    std::unique_ptr<CSymbolNode> TakeNode(const CSymbolNode* node);
    // Deletes the rows of the set that are in the table.
    void DeleteNodes(const QSet<const CSymbolNode*>& nodes);
    void RemoveAll();
    // Puts the rows in the given order (each row of the table once).
    void SetNodeOrder(const std::vector<CSymbolNode*>& order);

    // The first row whose symbol (or address) is exactly the text, or null. An empty text finds the first
    // row with that field empty.
    CSymbolNode* FindNodeBySymbol(const QString& symbol) const;
    CSymbolNode* FindNodeByAddress(const QString& addr) const;

    // The name, then the rows as an object list; a row held twice in a stored list is loaded once.
    void Serialize(CArchive& ar) override;
    // A SymbolTable element: its "Name" and one row per SymbolNode child, in order.
    void ReadSymbolTable(const CXmlNodeWrapper& element);

private:
    friend class CSymbolNode;

    void Adopt(CSymbolNode* node, bool atEnd);
    void InvalidateIndex() { m_indexStale.store(true, std::memory_order_release); }
    void EnsureIndex() const;
    void AddressChanged(CSymbolNode* node, const QString& old);
    void SymbolChanged(CSymbolNode* node, const QString& old);
    // Applies a change to a current index; a stale one is rebuilt later anyway.
    template <class Change> void UpdateIndexes(Change change);
    CSymbolNode* Find(SymbolKeyIndex& index, const QString& key) const;

    QString m_name = QStringLiteral("ggggg");
    bool m_system = false;
    CObjectList<CSymbolNode> m_nodes;

    // Look-ups may run on the GUI and the compile thread at once, as long as no row changes meanwhile: what
    // writes the index takes the lock; a look-up on a current index without unknown keys reads it without one.
    mutable std::mutex m_indexMutex;
    mutable std::atomic<bool> m_indexStale = true;
    mutable std::atomic<bool> m_hasUnknownKeys = false;
    mutable SymbolKeyIndex m_bySymbol{&CSymbolNode::Symbol};
    mutable SymbolKeyIndex m_byAddr{&CSymbolNode::Addr};
};
