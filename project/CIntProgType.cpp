/*
 * Reads the interrupt program types of a model from their catalog elements, and finds one by the
 * label held in its Addr attribute.
 */
#include "project/CIntProgType.h"

#include "project/CatalogValues.h"
#include "project/base/XmlAttributeScan.h"

bool CIntProgType::ReadIntProgType(const CXmlNodeWrapper& element) {
    // Timing becomes true only for a true text and false for any other value.
    return XmlAttributeScan()
        .Int(QStringLiteral("ID"), ID)
        .Text(QStringLiteral("Addr"), Addr)
        .Text(QStringLiteral("Name"), Name)
        .Custom(QStringLiteral("Timing"), [this](const QString& value) { Timing = IsTrueText(value); })
        .Run(element);
}

bool CIntProgTypeTable::LoadIntProgTypes(const CXmlNodeWrapper& table) {
    return LoadRecords(table, QStringLiteral("IntProgType"),
                       [](CIntProgType& type, const CXmlNodeWrapper& element) { type.ReadIntProgType(element); });
}

CIntProgType* CIntProgTypeTable::FindIntProgType(const QString& label) const {
    // A linear, case-sensitive scan in catalog order; the first equal Addr wins.
    for (CIntProgType* type : Records()) {
        if (type->Addr == label)
            return type;
    }
    return nullptr;
}
