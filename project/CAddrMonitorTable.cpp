/*
 * Serializes a watch table by passing the archive to its row list.
 */
#include "project/CAddrMonitorTable.h"

IMPLEMENT_SERIAL_CLASS(CAddrMonitorTable, CObject, 0)

void CAddrMonitorTable::Serialize(CArchive& ar) {
    Nodes.Serialize(ar);
}
