#pragma once
#include "platform/Object.h"

#include <QString>
#include <cstdint>

// One row of a watch table: the element watched, its symbol, and how wide it is and how its value is shown.
class CAddrMonitorNode : public CObject {
    DECLARE_SERIAL_CLASS(CAddrMonitorNode)

    CAddrMonitorNode() = default;

    // Address, symbol, width and format, in this order.
    void Serialize(CArchive& ar) override;

    QString Address;
    QString Symbol;
    int32_t Width = 16;     // 1, 16 or 32 bits
    int32_t DataFormat = 1; // a DataFormatCode: 1 signed ... 6 hexadecimal
};
