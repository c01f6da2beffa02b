#pragma once
#include "config/model/CatalogList.h"
#include "project/base/CXmlNodeWrapper.h"

#include <QString>

// One expansion-board type of a model's catalog.
class CBDModule : public CatalogRecord<CBDModule> {
public:
    int ID = 0;
    QString Name;
    QString LibFile; // the board's library, a plain name in the model's folder
};

// The expansion boards a model accepts, in catalog order; owns its boards.
class CBDModuleTable : public CatalogList<CBDModule> {};

// Reads the "BDModule" children of a "BDModuleConfig" element into the table, replacing its boards. False,
// with the table unchanged, for a missing element. Refused boards are left out.
bool LoadBDModules(const CXmlNodeWrapper& node, CBDModuleTable& table);

// Reads one "BDModule" element's attributes. False for a missing element, and for a "LibFile" that is not a
// plain file name, which is refused.
bool ReadBDModule(const CXmlNodeWrapper& node, CBDModule& module);
