#pragma once
#include <QString>
#include <pugixml.hpp>

class CXmlNodeListWrapper;

// One element of a loaded catalog document, read-only: child elements by name and attributes by index.
// A null wrapper stands for a missing element and answers every question with nothing. It stays valid
// while its document wrapper lives and is not loaded again.
class CXmlNodeWrapper {
public:
    CXmlNodeWrapper() = default;
    explicit CXmlNodeWrapper(pugi::xml_node node);
    virtual ~CXmlNodeWrapper() = default;

    bool IsNull() const { return !m_node; }

    // The first child element with exactly this name, or a null wrapper.
    CXmlNodeWrapper FindChild(const QString& name) const;
    // All child elements with exactly this name, in document order.
    CXmlNodeListWrapper FindChildren(const QString& name) const;

    int GetAttributeCount() const;
    // Empty text when the index is out of range.
    QString GetAttributeName(int index) const;
    QString GetAttributeValue(int index) const;

private:
    pugi::xml_attribute AttributeAt(int index) const;

    pugi::xml_node m_node;
};
