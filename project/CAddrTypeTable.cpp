#include "project/CAddrTypeTable.h"

bool CAddrTypeTable::LoadAddrTypes(const CXmlNodeWrapper& table) {
    return LoadRecords(table, QStringLiteral("AddrType"),
                       [](CAddrType& type, const CXmlNodeWrapper& element) { type.ReadAddrType(element); });
}
