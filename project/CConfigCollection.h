#pragma once
#include "project/CAddrTypeTable.h"
#include "project/CHardwareConfig.h"
#include "project/CInstType.h"
#include "project/CIntProgType.h"
#include "project/CLadderNodeType.h"
#include "project/CNumType.h"

class CDeviceType;

// The catalogs of one PLC model, read from its folder: address and numeric types, the hardware
// description, ladder node types, instruction types and interrupt program types. A reload frees the records of
// the earlier load except those still shared (see CatalogRecord).
class CConfigCollection {
public:
    CConfigCollection() = default;
    virtual ~CConfigCollection() = default;
    CConfigCollection(const CConfigCollection&) = delete;
    CConfigCollection& operator=(const CConfigCollection&) = delete;

    // Loads the model's "systemconfig.xml" and hardware description from its folder below the program
    // folder. False, with every table as it was, when "systemconfig.xml" does not load; otherwise each table
    // whose element is present is replaced, and the hardware description is always read afresh (empty when
    // the model has no loadable hardware file).
    bool LoadSystemConfig(const CDeviceType& model);

    CAddrTypeTable AddrTypeTable;
    CNumTypeTable NumTypeTable;
    CHardwareConfig HardwareConfig;
    CLadderNodeTypeTable LadderNodeTypeTable;
    CInstTypeTable InstTypeTable;
    CIntProgTypeTable IntProgTypeTable;
};
