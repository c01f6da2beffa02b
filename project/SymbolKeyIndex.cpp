/*
 * Keeps a hash from each key to the first row holding it; the key is read through a
 * member-function pointer on CSymbolNode. When an update cannot tell which row now comes first,
 * the key moves to an unknown set instead of the rows being rescanned. Find settles an unknown key
 * by scanning the rows forward and stores what it finds. Rebuild resets both containers from the
 * rows.
 */
#include "project/SymbolKeyIndex.h"

#include "project/CSymbolNode.h"

const QString& SymbolKeyIndex::KeyOfNode(const CSymbolNode* node) const {
    return (node->*m_keyOf)();
}

void SymbolKeyIndex::Rebuild(const CObjectList<CSymbolNode>& rows) {
    m_first.clear();
    m_unknown.clear();
    m_first.reserve(rows.GetCount());
    // Walking backwards lets the first row of each key overwrite later ones.
    for (auto it = rows.end(); it != rows.begin();) {
        CSymbolNode* node = *--it;
        m_first.insert(KeyOfNode(node), node);
    }
}

// An unknown key stays unknown until Find. A new key is recorded at once. An appended node cannot
// come before the recorded row, so it changes nothing; an inserted or changed node might, so the
// key becomes unknown.
void SymbolKeyIndex::Enter(CSymbolNode* node, const QString& key, bool mayComeFirst) {
    if (m_unknown.contains(key))
        return;
    const auto found = m_first.constFind(key);
    if (found == m_first.constEnd())
        m_first.insert(key, node);
    else if (mayComeFirst && found.value() != node)
        m_unknown.insert(key);
}

void SymbolKeyIndex::Appended(CSymbolNode* node) {
    Enter(node, KeyOfNode(node), false);
}

void SymbolKeyIndex::Inserted(CSymbolNode* node) {
    Enter(node, KeyOfNode(node), true);
}

void SymbolKeyIndex::Removed(const CSymbolNode* node) {
    const QString& key = KeyOfNode(node);
    // Removing the first holder can leave a later holder, so the key waits for Find's scan.
    if (m_first.value(key, nullptr) == node) {
        m_first.remove(key);
        m_unknown.insert(key);
    }
}

void SymbolKeyIndex::Changed(CSymbolNode* node, const QString& old) {
    // The old key loses this node only if it was that key's first holder; the new key is then
    // entered as possibly first.
    if (m_first.value(old, nullptr) == node) {
        m_first.remove(old);
        m_unknown.insert(old);
    }
    Enter(node, KeyOfNode(node), true);
}

CSymbolNode* SymbolKeyIndex::Find(const QString& key, const CObjectList<CSymbolNode>& rows) {
    // remove() is true only for a key marked unknown. The scan stores the first holder, or nothing
    // when no row holds the key, and the lookup then goes through FindKnown.
    if (m_unknown.remove(key)) {
        m_first.remove(key);
        for (CSymbolNode* node : rows) {
            if (KeyOfNode(node) == key) {
                m_first.insert(key, node);
                break;
            }
        }
    }
    return FindKnown(key);
}
