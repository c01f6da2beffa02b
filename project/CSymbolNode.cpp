/*
 * Implements a symbol-table row whose address and symbol setters report the old key to the owning
 * table, so the table's index follows the change. Stream and XML reads set both keys at once, so
 * they ask the table to invalidate its index instead.
 */
#include "project/CSymbolNode.h"

#include "platform/Archive.h"
#include "project/CSymbolTable.h"
#include "project/base/XmlAttributeScan.h"

#include <atomic>
#include <utility>

IMPLEMENT_SERIAL_CLASS(CSymbolNode, CObject, 0)

CSymbolNode::CSymbolNode(const QString& addr, const QString& symbol, const QString& comment)
    : m_addr(addr), m_symbol(symbol), m_comment(comment) {}

quint64 CSymbolNode::NextIdentity() {
    // A process-wide atomic counter, so rows made on any thread get distinct identities, starting
    // at 1.
    static std::atomic<quint64> last{0};
    return ++last;
}

void CSymbolNode::SetAddr(const QString& addr) {
    // The old value is passed on so the table can find the entry under its previous key.
    const QString old = std::exchange(m_addr, addr);
    if (m_table)
        m_table->AddressChanged(this, old);
}

void CSymbolNode::SetSymbol(const QString& symbol) {
    const QString old = std::exchange(m_symbol, symbol);
    if (m_table)
        m_table->SymbolChanged(this, old);
}

void CSymbolNode::KeysChanged() {
    if (m_table)
        m_table->InvalidateIndex();
}

void CSymbolNode::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_addr << m_symbol << m_comment;
        return;
    }
    ar >> m_addr >> m_symbol >> m_comment;
    KeysChanged();
}

void CSymbolNode::ReadSymbolNode(const CXmlNodeWrapper& element) {
    XmlAttributeScan()
        .Text(QStringLiteral("Addr"), m_addr)
        .Text(QStringLiteral("Symbol"), m_symbol)
        .Text(QStringLiteral("Comment"), m_comment)
        .Run(element);
    KeysChanged();
}
