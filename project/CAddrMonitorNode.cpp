/*
 * Stores one watch row as two strings followed by width and format as unsigned 32-bit values, and
 * reads them back as signed values.
 */
#include "project/CAddrMonitorNode.h"

#include "platform/Archive.h"

IMPLEMENT_SERIAL_CLASS(CAddrMonitorNode, CObject, 0)

void CAddrMonitorNode::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << Address << Symbol << quint32(Width) << quint32(DataFormat);
        return;
    }
    ar >> Address >> Symbol;
    Width = qint32(ar.ReadUInt32());
    DataFormat = qint32(ar.ReadUInt32());
}
