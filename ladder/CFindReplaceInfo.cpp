/*
 * Streams the find criteria and then the replace criteria, and keeps the find history free of
 * repeated texts.
 */
#include "ladder/CFindReplaceInfo.h"

IMPLEMENT_SERIAL_CLASS(CFindReplaceInfo, CObject, 0)

void CFindReplaceInfo::Serialize(CArchive& ar) {
    find.Serialize(ar);
    replace.Serialize(ar);
}

bool CFindReplaceInfo::AddFindHistory(const QString& text) {
    // The comparison is case-sensitive, so "ld" and "LD" are both kept.
    if (find.history.contains(text))
        return false;
    find.history.append(text);
    return true;
}
