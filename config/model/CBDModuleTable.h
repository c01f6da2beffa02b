#pragma once
#include "config/model/CatalogList.h"

#include <QString>

// One expansion-board type of a model's catalog.
class CBDModule {
public:
    int ID = 0;
    QString Name;
    QString LibFile; // the board's library, a plain name in the model's folder
};

// The expansion boards a model accepts, in catalog order; owns its boards.
class CBDModuleTable : public CatalogList<CBDModule> {};
