#pragma once
#include "config/model/SystemConfigBlock.h"

// The base unit's input and analog-channel settings, laid out per model by the I/O page. Offsets computed
// from catalog counts can run past the 96 bytes; such writes change nothing.
class IOConfigArea : public ByteRecord<SystemConfigLayout::kIOConfigAreaSize> {
public:
    static IOConfigArea Load(const SystemConfigBlock& block) {
        return LoadBlockRecord<IOConfigArea>(block, SystemConfigLayout::kIOConfigArea);
    }
    void Store(SystemConfigBlock& block) const { StoreBlockRecord(block, SystemConfigLayout::kIOConfigArea, *this); }
};
