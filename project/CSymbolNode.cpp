#include "project/CSymbolNode.h"

#include "platform/Archive.h"
#include "project/CSymbolTable.h"
#include "project/base/XmlAttributeScan.h"

IMPLEMENT_SERIAL_CLASS(CSymbolNode, CObject, 0)

CSymbolNode::CSymbolNode(const QString& addr, const QString& symbol, const QString& comment)
    : m_addr(addr), m_symbol(symbol), m_comment(comment) {}

void CSymbolNode::SetAddr(const QString& addr) {
    m_addr = addr;
    KeysChanged();
}

void CSymbolNode::SetSymbol(const QString& symbol) {
    m_symbol = symbol;
    KeysChanged();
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
