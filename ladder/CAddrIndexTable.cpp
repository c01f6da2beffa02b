/*
 * Finds an element's node by number, adding it on first use.
 */
#include "ladder/CAddrIndexTable.h"

CAddrIndexNode& CAddrIndexTable::FindOrAddNode(int32_t number) {
    if (CAddrIndexNode* found = FindNode(number))
        return *found;
    // The deque keeps each node where it is, so the hash's pointers stay valid.
    CAddrIndexNode& added = m_nodes.emplace_back(number);
    m_byNumber.insert(number, &added);
    return added;
}
