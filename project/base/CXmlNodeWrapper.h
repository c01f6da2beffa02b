#pragma once
#include <QString>
#include <QUtf8StringView>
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

    // Each attribute's name and value in document order, as the document holds them.
    template <class Visit> void ForEachAttribute(Visit visit) const {
        for (pugi::xml_attribute attribute = m_node.first_attribute(); attribute;
             attribute = attribute.next_attribute())
            visit(QUtf8StringView(attribute.name()), QUtf8StringView(attribute.value()));
    }

private:
    pugi::xml_node m_node;
};
