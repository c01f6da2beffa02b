#include "project/base/XmlAttributeScan.h"

#include "platform/Crt32.h"

int32_t XmlAttributeToInt(const QString& text) {
    return Crt32::StrToL(text, 10);
}

XmlAttributeScan& XmlAttributeScan::Int(QString name, int32_t& field) {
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
    for (int index = 0; index < node.GetAttributeCount(); ++index) {
        const QString name = node.GetAttributeName(index);
        for (const Field& field : m_fields) {
            if (field.name == name) {
                field.read(node.GetAttributeValue(index));
                break;
            }
        }
    }
    return true;
}
