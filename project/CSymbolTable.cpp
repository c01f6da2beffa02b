#include "project/CSymbolTable.h"

#include "project/base/CXmlNodeListWrapper.h"
#include "project/base/XmlAttributeScan.h"

#include <algorithm>

IMPLEMENT_SERIAL_CLASS(CSymbolTable, CObject, 0)

void CSymbolTable::Adopt(CSymbolNode* node) {
    node->m_table = this;
    InvalidateIndex();
}

CSymbolNode* CSymbolTable::AddNode(std::unique_ptr<CSymbolNode> node) {
    CSymbolNode* added = m_nodes.AddTail(std::move(node));
    Adopt(added);
    return added;
}

CSymbolNode* CSymbolTable::InsertNodeBefore(const CSymbolNode* existing, std::unique_ptr<CSymbolNode> node) {
    const auto position = existing ? m_nodes.Find(existing) : m_nodes.end();
    CSymbolNode* inserted = *m_nodes.InsertBefore(position, std::move(node));
    Adopt(inserted);
    return inserted;
}

void CSymbolTable::InsertNodesBefore(const CSymbolNode* existing, std::vector<std::unique_ptr<CSymbolNode>> nodes) {
    const auto position = existing ? m_nodes.Find(existing) : m_nodes.end();
    for (std::unique_ptr<CSymbolNode>& node : nodes)
        Adopt(*m_nodes.InsertBefore(position, std::move(node)));
}

void CSymbolTable::DeleteNodes(const QSet<const CSymbolNode*>& nodes) {
    for (auto it = m_nodes.begin(); it != m_nodes.end();) {
        if (nodes.contains(*it))
            m_nodes.DeleteAt(it++);
        else
            ++it;
    }
    InvalidateIndex();
}

std::unique_ptr<CSymbolNode> CSymbolTable::TakeNode(const CSymbolNode* node) {
    std::unique_ptr<CSymbolNode> taken = m_nodes.Take(node);
    if (taken) {
        taken->m_table = nullptr;
        InvalidateIndex();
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
    m_bySymbol.clear();
    m_byAddr.clear();
    m_bySymbol.reserve(m_nodes.GetCount());
    m_byAddr.reserve(m_nodes.GetCount());
    // Walking backwards lets the first row of each key overwrite later ones.
    for (auto it = m_nodes.end(); it != m_nodes.begin();) {
        CSymbolNode* node = *--it;
        m_bySymbol.insert(node->Symbol(), node);
        m_byAddr.insert(node->Addr(), node);
    }
    m_indexStale.store(false, std::memory_order_release);
}

CSymbolNode* CSymbolTable::FindNodeBySymbol(const QString& symbol) const {
    EnsureIndex();
    return m_bySymbol.value(symbol, nullptr);
}

CSymbolNode* CSymbolTable::FindNodeByAddress(const QString& addr) const {
    EnsureIndex();
    return m_byAddr.value(addr, nullptr);
}

void CSymbolTable::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_name;
        m_nodes.Serialize(ar);
        return;
    }
    ar >> m_name;
    m_nodes.Serialize(ar);
    for (CSymbolNode* node : m_nodes)
        node->m_table = this;
    InvalidateIndex();
}

void CSymbolTable::ReadSymbolTable(const CXmlNodeWrapper& element) {
    XmlAttributeScan().Text(QStringLiteral("Name"), m_name).Run(element);
    CXmlNodeListWrapper elements = element.FindChildren(QStringLiteral("SymbolNode"));
    for (int i = elements.GetCount(); i > 0; --i) {
        auto node = std::make_unique<CSymbolNode>();
        node->ReadSymbolNode(elements.NextNode());
        AddNode(std::move(node));
    }
}
