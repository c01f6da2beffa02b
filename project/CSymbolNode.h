#pragma once
#include "platform/Object.h"

#include <QString>

class CSymbolTable;
class CXmlNodeWrapper;

// One row of a symbol table: an address with the name and comment the user gave it. Changes go through the
// setters, so the table holding the row can keep its look-up index current.
class CSymbolNode : public CObject {
    DECLARE_SERIAL_CLASS(CSymbolNode)

    CSymbolNode() = default;
    CSymbolNode(const QString& addr, const QString& symbol, const QString& comment);
    ~CSymbolNode() override = default;
    CSymbolNode(const CSymbolNode&) = delete;
    CSymbolNode& operator=(const CSymbolNode&) = delete;

    const QString& Addr() const { return m_addr; }
    const QString& Symbol() const { return m_symbol; }
    const QString& Comment() const { return m_comment; }
    void SetAddr(const QString& addr);
    void SetSymbol(const QString& symbol);
    void SetComment(const QString& comment) { m_comment = comment; }

    // Address, symbol and comment, three strings in this order.
    void Serialize(CArchive& ar) override;
    // The attributes "Addr", "Symbol" and "Comment" of a SymbolNode element, as written; missing ones empty.
    void ReadSymbolNode(const CXmlNodeWrapper& element);

    // The table the row is in, or null; kept by CSymbolTable.
    CSymbolTable* GetTable() const { return m_table; }
    // Which row it is while the program runs: no two rows get the same number, so a row can be looked for after a
    // change that may have freed it.
    quint64 Identity() const { return m_identity; }

private:
    friend class CSymbolTable;

    // Both keys changed at once (a stream or an XML element was read).
    void KeysChanged();

    QString m_addr;
    QString m_symbol;
    QString m_comment;
    CSymbolTable* m_table = nullptr;
    const quint64 m_identity = NextIdentity();

    static quint64 NextIdentity();
};
