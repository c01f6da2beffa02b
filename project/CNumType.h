#pragma once
#include "project/CatalogTable.h"

#include <QString>
#include <cstdint>

// A numeric operand type of a model: the range of the constants an operand of this type accepts.
class CNumType : public CatalogRecord<CNumType> {
public:
    virtual ~CNumType() = default;

    // Fills the record from a NumType element; false for a null element.
    bool ReadNumType(const CXmlNodeWrapper& element);

    int32_t ID = 0;
    QString Name;
    int32_t MinValue = 0;
    int32_t MaxValue = 0;
};

// The numeric operand types of a model, in catalog order.
class CNumTypeTable : public CatalogTable<CNumType> {
public:
    // Replaces the table by the NumType records of the element; a null element keeps it and gives false.
    bool LoadNumTypes(const CXmlNodeWrapper& table);
    CNumType* FindNumType(int32_t id) const { return FindByID(id); }
};
