#pragma once
#include "project/CatalogTable.h"

#include <QString>
#include <cstdint>

// An interrupt program type of a model: its slot in the run-time interrupt vector and the label by which
// interrupt program units name it.
class CIntProgType : public CatalogRecord<CIntProgType> {
public:
    virtual ~CIntProgType() = default;

    // Fills the record from an IntProgType element; false for a null element.
    bool ReadIntProgType(const CXmlNodeWrapper& element);

    int32_t ID = 0;
    QString Addr;
    QString Name;
    bool Timing = false; // the unit's interrupt parameter is handed to the interrupt
};

// The interrupt program types of a model, in catalog order.
class CIntProgTypeTable : public CatalogTable<CIntProgType> {
public:
    // Replaces the table by the IntProgType records of the element; a null element keeps it and gives false.
    bool LoadIntProgTypes(const CXmlNodeWrapper& table);
    // The first type whose Addr equals the label exactly, or null.
    CIntProgType* FindIntProgType(const QString& label) const;
};
