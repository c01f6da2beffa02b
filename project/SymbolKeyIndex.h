#pragma once
#include "platform/ObjectList.h"

#include <QHash>
#include <QSet>
#include <QString>

class CSymbolNode;

// The first row of a symbol table for each value of one key (the address or the symbol), kept current row
// change by row change, so that filling a table row by row costs no full rebuild per row. A change after which
// the key's first row could be one the index cannot place without knowing the rows' order marks the key
// unknown; the next look-up of it scans the rows once.
class SymbolKeyIndex {
public:
    using KeyOf = const QString& (CSymbolNode::*)() const;

    explicit SymbolKeyIndex(KeyOf keyOf) : m_keyOf(keyOf) {}

    void Rebuild(const CObjectList<CSymbolNode>& rows);
    // A row added at the end of the table, or anywhere else.
    void Appended(CSymbolNode* node);
    void Inserted(CSymbolNode* node);
    void Removed(const CSymbolNode* node);
    // The row's key changed from `old`.
    void Changed(CSymbolNode* node, const QString& old);

    bool HasUnknownKeys() const { return !m_unknown.isEmpty(); }
    // The first row with the key, or null; an unknown key is looked up in the rows first.
    CSymbolNode* Find(const QString& key, const CObjectList<CSymbolNode>& rows);
    // The same for a key that is not unknown.
    CSymbolNode* FindKnown(const QString& key) const { return m_first.value(key, nullptr); }

private:
    const QString& KeyOfNode(const CSymbolNode* node) const;
    // Enters the row unless the key already has a first row or is unknown; then it is placed only when
    // `mayComeFirst` says it could precede that row.
    void Enter(CSymbolNode* node, const QString& key, bool mayComeFirst);

    KeyOf m_keyOf;
    QHash<QString, CSymbolNode*> m_first;
    QSet<QString> m_unknown;
};
