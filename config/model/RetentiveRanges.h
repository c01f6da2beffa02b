#pragma once
#include "config/model/SystemConfigBlock.h"

// The power-off retention record: five (start, end) element-number pairs the PLC keeps over a power loss.
class RetentiveRanges : public ByteRecord<20> {
public:
    enum Area : std::size_t { M = 0, S, C16, C32, D, AreaCount };

    uint16_t Start(Area area) const { return U16(area * 4); }
    uint16_t End(Area area) const { return U16(area * 4 + 2); }
    void Set(Area area, uint16_t start, uint16_t end) {
        SetU16(area * 4, start);
        SetU16(area * 4 + 2, end);
    }

    static RetentiveRanges Load(const SystemConfigBlock& block) {
        return LoadBlockRecord<RetentiveRanges>(block, SystemConfigLayout::kRetentiveRanges);
    }
    void Store(SystemConfigBlock& block) const { StoreBlockRecord(block, SystemConfigLayout::kRetentiveRanges, *this); }
};
