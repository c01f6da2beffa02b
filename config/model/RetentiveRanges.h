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

    // M 500-1023, S 500-999, C16 100-199, C32 220-255, D 200-511.
    static RetentiveRanges Defaults() {
        RetentiveRanges ranges;
        ranges.Set(M, 500, 1023);
        ranges.Set(S, 500, 999);
        ranges.Set(C16, 100, 199);
        ranges.Set(C32, 220, 255);
        ranges.Set(D, 200, 511);
        return ranges;
    }

    static RetentiveRanges Load(const SystemConfigBlock& block) {
        return LoadBlockRecord<RetentiveRanges>(block, SystemConfigLayout::kRetentiveRanges);
    }
    void Store(SystemConfigBlock& block) const { StoreBlockRecord(block, SystemConfigLayout::kRetentiveRanges, *this); }
};
