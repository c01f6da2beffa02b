#pragma once
#include "project/CAddrType.h"
#include "project/CatalogTable.h"

// The address types of a model in catalog order; every lookup by text takes the first type that accepts
// the text.
class CAddrTypeTable : private CatalogTable<CAddrType> {
public:
    // Replaces the table by the AddrType records of the element; a null element keeps it and gives false.
    bool LoadAddrTypes(const CXmlNodeWrapper& table);

    using CatalogTable<CAddrType>::GetCount;
    using CatalogTable<CAddrType>::GetAt;
    using CatalogTable<CAddrType>::Records;
    // The first address type with this ID, or null.
    CAddrType* FindAddrTypeByID(int32_t id) const { return FindByID(id); }
};
