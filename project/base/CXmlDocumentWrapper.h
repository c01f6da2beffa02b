#pragma once
#include "project/base/CXmlNodeWrapper.h"

#include <QString>
#include <pugixml.hpp>

// A catalog file parsed whole into memory, read-only. Catalog files are UTF-8: the parser does not
// decode GBK or GB2312, whatever the XML declaration says.
class CXmlDocumentWrapper {
public:
    CXmlDocumentWrapper() = default;
    virtual ~CXmlDocumentWrapper() = default;
    CXmlDocumentWrapper(const CXmlDocumentWrapper&) = delete;
    CXmlDocumentWrapper& operator=(const CXmlDocumentWrapper&) = delete;

    // False when the file is missing, unreadable or not well-formed. Nodes of an earlier load become
    // invalid.
    bool Load(const QString& path);
    // The root element; a null wrapper before a successful load.
    CXmlNodeWrapper GetDocumentElement() const;

private:
    pugi::xml_document m_document;
};
