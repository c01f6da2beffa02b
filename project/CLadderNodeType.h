#pragma once
#include "project/CParaType.h"
#include "project/CatalogTable.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class CConfigCollection;
class CInstType;
class CInstTypeTable;

// One element of the ladder of a model (or a user instruction): its operand boxes, how it is drawn and
// which operand shows its online state.
class CLadderNodeType : public CatalogRecord<CLadderNodeType> {
public:
    virtual ~CLadderNodeType() = default;

    // Fills the record from a LadderNodeType element, one parameter type per ParaType child; false for a
    // null element.
    bool ReadLadderNodeType(const CXmlNodeWrapper& element, const CConfigCollection& catalogs);

    // The parameter type at a 0-based index, or null past the end.
    CParaType* GetParam(int index) const;
    // The same, sharing the node type, for an operand box that must not lose it to a reload; null past the end.
    std::shared_ptr<const CParaType> ShareParam(int index) const;
    // Adds the operands with Direction 1 or 3 to inputs and those with Direction 2 to outputs.
    void CountParams(int& inputs, int& outputs) const;
    // The instruction type this node type compiles to, looked up in the given table, or null.
    CInstType* GetInstType(const CInstTypeTable& instTypes) const;

    std::vector<std::unique_ptr<CParaType>> Params; // operand boxes in order
    int32_t ID = 0;                                 // 1-46 built-in elements, 2001-2998 user instructions
    QString Name;                                   // mnemonic
    QString Discription;                            // shown to the user
    QString Category;                               // instruction-library category key
    int32_t StatePara = -1;                         // operand whose online value is the element's state, -1 none
    int32_t DWordRangeBegin = 0;
    bool StatePositive = true;
    int32_t WireType = 0; // 1 contact, 2 box, 3 coil, 0 other
};

// The ladder node types of a model, in catalog order; user instructions add and remove their own.
class CLadderNodeTypeTable : public CatalogTable<CLadderNodeType> {
public:
    // Replaces the table by the LadderNodeType records of the element; a null element keeps it and gives
    // false.
    bool LoadLadderNodeTypes(const CXmlNodeWrapper& table, const CConfigCollection& catalogs);
    // The first node type with this ID, or null.
    CLadderNodeType* FindLadderNodeType(int32_t id) const { return FindByID(id); }
};

// The instruction type ID of a node type ID: built-in elements 1 to 46 map by a fixed table, every other
// ID stays itself.
int32_t InstTypeIdOfNodeType(int32_t nodeTypeId);
