/*
 * Keeps a table's rows in an owned list and answers symbol and address look-ups through two
 * first-match indexes. Rows added or taken one at a time update the indexes in place through
 * UpdateIndexes, while bulk changes (delete, reorder, clear, load) only mark them stale.
 * EnsureIndex then rebuilds both on the next look-up. Each adopted row gets a back-pointer to its
 * table, so the row can report symbol and address edits through SymbolChanged and AddressChanged.
 * The indexes start stale, so a fresh table does no index work until it is first searched.
 */
#include "project/CSymbolTable.h"

#include "project/base/CXmlNodeListWrapper.h"
#include "project/base/XmlAttributeScan.h"

#include <algorithm>

IMPLEMENT_SERIAL_CLASS(CSymbolTable, CObject, 0)

template <class Change> void CSymbolTable::UpdateIndexes(Change change) {
    // Double-checked: a stale index is skipped without the lock, because the next look-up rebuilds
    // it from the list anyway. The second check under the lock catches an invalidation that
    // happened in between.
    if (m_indexStale.load(std::memory_order_acquire))
        return;
    std::lock_guard lock(m_indexMutex);
    if (m_indexStale.load(std::memory_order_relaxed))
        return;
    change();
    // The change may leave keys the index cannot answer without the list, so the flag that sends
    // Find down its locked path is refreshed after every change.
    m_hasUnknownKeys.store(m_bySymbol.HasUnknownKeys() || m_byAddr.HasUnknownKeys(), std::memory_order_release);
}

void CSymbolTable::Adopt(CSymbolNode* node, bool atEnd) {
    // The back-pointer is set before indexing so that later edits to the row are reported to this
    // table.
    node->m_table = this;
    UpdateIndexes([this, node, atEnd] {
        for (SymbolKeyIndex* index : {&m_bySymbol, &m_byAddr}) {
            if (atEnd)
                index->Appended(node);
            else
                index->Inserted(node);
        }
    });
}

void CSymbolTable::AddressChanged(CSymbolNode* node, const QString& old) {
    UpdateIndexes([this, node, &old] { m_byAddr.Changed(node, old); });
}

void CSymbolTable::SymbolChanged(CSymbolNode* node, const QString& old) {
    UpdateIndexes([this, node, &old] { m_bySymbol.Changed(node, old); });
}

CSymbolNode* CSymbolTable::AddNode(std::unique_ptr<CSymbolNode> node) {
    CSymbolNode* added = m_nodes.AddTail(std::move(node));
    Adopt(added, true);
    return added;
}

CSymbolNode* CSymbolTable::InsertNodeBefore(const CSymbolNode* existing, std::unique_ptr<CSymbolNode> node) {
    // A null `existing` means append. `atEnd` tells the indexes whether the row can only come
    // after every current match.
    const auto position = existing ? m_nodes.Find(existing) : m_nodes.end();
    CSymbolNode* inserted = *m_nodes.InsertBefore(position, std::move(node));
    Adopt(inserted, position == m_nodes.end());
    return inserted;
}

void CSymbolTable::InsertNodesBefore(const CSymbolNode* existing, std::vector<std::unique_ptr<CSymbolNode>> nodes) {
    const auto position = existing ? m_nodes.Find(existing) : m_nodes.end();
    for (std::unique_ptr<CSymbolNode>& node : nodes)
        Adopt(*m_nodes.InsertBefore(position, std::move(node)), position == m_nodes.end());
}

void CSymbolTable::DeleteNodes(const QSet<const CSymbolNode*>& nodes) {
    for (auto it = m_nodes.begin(); it != m_nodes.end();) {
        // The iterator is advanced before DeleteAt frees its row, so the loop never steps from a
        // dead element.
        if (nodes.contains(*it))
            m_nodes.DeleteAt(it++);
        else
            ++it;
    }
    // Removing many rows is cheaper as one rebuild than as per-row index updates.
    InvalidateIndex();
}

std::unique_ptr<CSymbolNode> CSymbolTable::TakeNode(const CSymbolNode* node) {
    std::unique_ptr<CSymbolNode> taken = m_nodes.Take(node);
    if (taken) {
        // The row leaves with a null back-pointer, so its later edits reach no table.
        taken->m_table = nullptr;
        UpdateIndexes([this, &taken] {
            m_bySymbol.Removed(taken.get());
            m_byAddr.Removed(taken.get());
        });
    }
    return taken;
}

void CSymbolTable::RemoveAll() {
    m_nodes.RemoveAll();
    InvalidateIndex();
}

void CSymbolTable::SetNodeOrder(const std::vector<CSymbolNode*>& order) {
    QHash<const CSymbolNode*, qsizetype> rank;
    rank.reserve(qsizetype(order.size()));
    for (qsizetype i = 0; i < qsizetype(order.size()); ++i)
        rank.insert(order[size_t(i)], i);
    std::vector<std::unique_ptr<CSymbolNode>> nodes;
    nodes.reserve(size_t(m_nodes.GetCount()));
    while (!m_nodes.IsEmpty())
        nodes.push_back(m_nodes.TakeAt(m_nodes.begin()));
    // A row the order leaves out keeps its place relative to the others at the end: none is ever lost.
    const qsizetype last = qsizetype(order.size());
    // Unlisted rows all get rank `last`, and stable_sort keeps their old order behind the ranked
    // rows. For example, rows A B C D with order {C, A} rank C=0, A=1, B=2, D=2, giving C A B D.
    std::stable_sort(nodes.begin(), nodes.end(), [&rank, last](const auto& a, const auto& b) {
        return rank.value(a.get(), last) < rank.value(b.get(), last);
    });
    for (std::unique_ptr<CSymbolNode>& node : nodes)
        m_nodes.AddTail(std::move(node));
    InvalidateIndex();
}

void CSymbolTable::EnsureIndex() const {
    if (!m_indexStale.load(std::memory_order_acquire))
        return;
    std::lock_guard lock(m_indexMutex);
    if (!m_indexStale.load(std::memory_order_relaxed))
        return;
    // Both indexes are rebuilt from the same list while the lock is held, so no reader sees one of
    // them half-built.
    m_bySymbol.Rebuild(m_nodes);
    m_byAddr.Rebuild(m_nodes);
    m_hasUnknownKeys.store(false, std::memory_order_relaxed);
    // Published last with release, so a reader that sees the index current also sees the rebuilt
    // entries.
    m_indexStale.store(false, std::memory_order_release);
}

CSymbolNode* CSymbolTable::Find(SymbolKeyIndex& index, const QString& key) const {
    EnsureIndex();
    // The fast path reads without the lock. It is only taken when the index can answer from itself
    // alone.
    if (!m_hasUnknownKeys.load(std::memory_order_acquire))
        return index.FindKnown(key);
    std::lock_guard lock(m_indexMutex);
    // The slower path gets the node list and may update the index as it searches, so it runs under
    // the lock and then refreshes the flag.
    CSymbolNode* found = index.Find(key, m_nodes);
    m_hasUnknownKeys.store(m_bySymbol.HasUnknownKeys() || m_byAddr.HasUnknownKeys(), std::memory_order_release);
    return found;
}

CSymbolNode* CSymbolTable::FindNodeBySymbol(const QString& symbol) const {
    return Find(m_bySymbol, symbol);
}

CSymbolNode* CSymbolTable::FindNodeByAddress(const QString& addr) const {
    return Find(m_byAddr, addr);
}

void CSymbolTable::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_name;
        m_nodes.Serialize(ar);
        return;
    }
    ar >> m_name;
    m_nodes.Serialize(ar);
    // Loaded rows are not adopted one by one, so their back-pointers are set here and the index is
    // rebuilt on demand.
    for (CSymbolNode* node : m_nodes)
        node->m_table = this;
    InvalidateIndex();
}

void CSymbolTable::ReadSymbolTable(const CXmlNodeWrapper& element) {
    XmlAttributeScan().Text(QStringLiteral("Name"), m_name).Run(element);
    CXmlNodeListWrapper elements = element.FindChildren(QStringLiteral("SymbolNode"));
    // The loop counts down GetCount times and takes NextNode each time. The rows are appended in
    // element order.
    for (int i = elements.GetCount(); i > 0; --i) {
        auto node = std::make_unique<CSymbolNode>();
        node->ReadSymbolNode(elements.NextNode());
        AddNode(std::move(node));
    }
}
