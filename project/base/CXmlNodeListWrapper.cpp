/*
 * Holds the element wrappers handed over at construction and walks them with a cursor. NextNode
 * advances the cursor and Reset rewinds it.
 */
#include "project/base/CXmlNodeListWrapper.h"

CXmlNodeListWrapper::CXmlNodeListWrapper(std::vector<CXmlNodeWrapper> nodes) : m_nodes(std::move(nodes)) {}

int CXmlNodeListWrapper::GetCount() const {
    return static_cast<int>(m_nodes.size());
}

CXmlNodeWrapper CXmlNodeListWrapper::NextNode() {
    // Past the end the cursor stays put, so every later call also answers a null wrapper.
    if (m_next >= m_nodes.size())
        return {};
    return m_nodes[m_next++];
}

void CXmlNodeListWrapper::Reset() {
    m_next = 0;
}
