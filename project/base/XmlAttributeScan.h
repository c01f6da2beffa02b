#pragma once
#include "project/base/CXmlNodeWrapper.h"

#include <QString>
#include <QVarLengthArray>
#include <cstdint>
#include <functional>

// Reads an element's attributes into a record's fields, the one way every catalog reader does it: names
// compared exactly and with case, unknown attributes ignored, an absent attribute leaves its field as it
// was, numbers read as decimal with the 32-bit rules of the C run-time.
class XmlAttributeScan {
public:
    XmlAttributeScan& Int(QString name, int32_t& field);
    XmlAttributeScan& Text(QString name, QString& field);
    // For a reader that converts the text itself.
    XmlAttributeScan& Custom(QString name, std::function<void(const QString& value)> read);

    // False only for a null node.
    bool Run(const CXmlNodeWrapper& node) const;

private:
    struct Field {
        QString name;
        std::function<void(const QString& value)> read;
    };
    QVarLengthArray<Field, 20> m_fields; // no record has more: no allocation for them
};

// Decimal text as a catalog number: leading blanks and a sign, stops at the first other character,
// 0 without digits, clamped to the 32-bit range.
int32_t XmlAttributeToInt(const QString& text);
