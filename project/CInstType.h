#pragma once
#include "project/CParaType.h"
#include "project/CatalogTable.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class CConfigCollection;

// An instruction known to the code generator: its operands and the run-time function it calls.
class CInstType : public CatalogRecord<CInstType> {
public:
    virtual ~CInstType() = default;

    // Fills the record from an InstType element, one parameter type per ParaType child; false for a null
    // element.
    bool ReadInstType(const CXmlNodeWrapper& element, const CConfigCollection& catalogs);

    std::vector<std::unique_ptr<CParaType>> Params; // operands in order
    int32_t ID = 0;
    QString Name;
    QString Function;            // run-time C function of the generated call
    bool Pulse = false;          // selects the pulse variant of the call
    int32_t DWordRangeBegin = 0; // first operand element number from which the instruction is 32-bit
};

// The instruction types of a model, in catalog order; user instructions add and remove their own.
class CInstTypeTable : public CatalogTable<CInstType> {
public:
    // Replaces the table by the InstType records of the element; a null element keeps it and gives false.
    bool LoadInstTypes(const CXmlNodeWrapper& table, const CConfigCollection& catalogs);
    // The first instruction type with this ID, or null.
    CInstType* FindInstType(int32_t id) const { return FindByID(id); }
    // Takes the first instruction type with this ID out of the table; true also when there is none.
    bool RemoveInstType(int32_t id) { return RemoveByID(id); }
};

// Reads the ParaType children of a node or instruction type element, in order.
std::vector<std::unique_ptr<CParaType>> ReadParaTypes(const CXmlNodeWrapper& element,
                                                      const CConfigCollection& catalogs);
