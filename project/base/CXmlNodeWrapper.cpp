/*
 * Wraps a pugixml node but keeps only elements. The constructor turns any other node kind into a
 * null wrapper, and both searches filter children by name and element type before wrapping them.
 */
#include "project/base/CXmlNodeWrapper.h"

#include "project/base/CXmlNodeListWrapper.h"

#include <vector>

// Text, comment and other non-element nodes become null here, so IsNull means there is no element.
CXmlNodeWrapper::CXmlNodeWrapper(pugi::xml_node node)
    : m_node(node.type() == pugi::node_element ? node : pugi::xml_node()) {}

CXmlNodeWrapper CXmlNodeWrapper::FindChild(const QString& name) const {
    const QByteArray utf8 = name.toUtf8();
    // The UTF-8 copy must outlive the loop, because the named-children range compares against its
    // pointer. On a null wrapper the range is empty.
    for (pugi::xml_node child : m_node.children(utf8.constData())) {
        if (child.type() == pugi::node_element)
            return CXmlNodeWrapper(child);
    }
    return {};
}

CXmlNodeListWrapper CXmlNodeWrapper::FindChildren(const QString& name) const {
    const QByteArray utf8 = name.toUtf8();
    std::vector<CXmlNodeWrapper> nodes;
    for (pugi::xml_node child : m_node.children(utf8.constData())) {
        if (child.type() == pugi::node_element)
            nodes.emplace_back(child);
    }
    return CXmlNodeListWrapper(std::move(nodes));
}
