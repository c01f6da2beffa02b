/*
 * Chained calls build a list of named field setters. Run then walks the node's attributes once and
 * hands each value to the first field whose name matches.
 */
#include "project/base/XmlAttributeScan.h"

#include "platform/Crt32.h"

int32_t XmlAttributeToInt(const QString& text) {
    return Crt32::StrToL(text, 10);
}

XmlAttributeScan& XmlAttributeScan::Int(QString name, int32_t& field) {
    // The lambdas hold references to the caller's fields, so those fields must outlive every Run.
    return Custom(std::move(name), [&field](const QString& value) { field = XmlAttributeToInt(value); });
}

XmlAttributeScan& XmlAttributeScan::Text(QString name, QString& field) {
    return Custom(std::move(name), [&field](const QString& value) { field = value; });
}

XmlAttributeScan& XmlAttributeScan::Custom(QString name, std::function<void(const QString& value)> read) {
    m_fields.push_back({std::move(name), std::move(read)});
    return *this;
}

bool XmlAttributeScan::Run(const CXmlNodeWrapper& node) const {
    if (node.IsNull())
        return false;
    node.ForEachAttribute([this](QUtf8StringView name, QUtf8StringView value) {
        for (const Field& field : m_fields) {
            // The first field registered under a name wins; a later registration of the same name
            // is never called.
            if (QAnyStringView::equal(field.name, name)) {
                field.read(value.toString());
                break;
            }
        }
    });
    return true;
}
