#pragma once
#include "platform/ObjectList.h"
#include "project/CAddrMonitorNode.h"

// The rows of one watch grid, in row order.
class CAddrMonitorTable : public CObject {
    DECLARE_SERIAL_CLASS(CAddrMonitorTable)

    CAddrMonitorTable() = default;

    // The rows as an object list.
    void Serialize(CArchive& ar) override;

    CObjectList<CAddrMonitorNode> Nodes;
};
