#pragma once
#include "project/base/CXmlNodeWrapper.h"

#include <vector>

// The child elements of one name, walked once (or again after Reset) in document order.
class CXmlNodeListWrapper {
public:
    CXmlNodeListWrapper() = default;
    explicit CXmlNodeListWrapper(std::vector<CXmlNodeWrapper> nodes);
    virtual ~CXmlNodeListWrapper() = default;

    int GetCount() const;
    // The next element, or a null wrapper after the last.
    CXmlNodeWrapper NextNode();
    void Reset();

private:
    std::vector<CXmlNodeWrapper> m_nodes;
    size_t m_next = 0;
};
