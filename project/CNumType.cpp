/*
 * Reads numeric operand types from catalog XML. Each NumType element's ID, Name, MaxValue and
 * MinValue attributes fill one record, and LoadNumTypes gathers the records into the table.
 */
#include "project/CNumType.h"

#include "project/base/XmlAttributeScan.h"

bool CNumType::ReadNumType(const CXmlNodeWrapper& element) {
    return XmlAttributeScan()
        .Int(QStringLiteral("ID"), ID)
        .Text(QStringLiteral("Name"), Name)
        .Int(QStringLiteral("MaxValue"), MaxValue)
        .Int(QStringLiteral("MinValue"), MinValue)
        .Run(element);
}

bool CNumTypeTable::LoadNumTypes(const CXmlNodeWrapper& table) {
    // A record's own read result is ignored here.
    return LoadRecords(table, QStringLiteral("NumType"),
                       [](CNumType& type, const CXmlNodeWrapper& element) { type.ReadNumType(element); });
}
