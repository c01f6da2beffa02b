#pragma once
#include "config/model/SystemConfigBlock.h"

// One expansion-bus position of the slot table: the module's identification (offsets 0 to 7) and the
// position's sixteen channel bytes, whose meaning depends on the module type.
class ModuleSlotRecord : public ByteRecord<24> {
public:
    static constexpr std::size_t kIdentificationSize = 8;
    static constexpr std::size_t kChannelCount = 16;

    int16_t ID() const { return I16(0); }
    void SetID(int16_t id) { SetI16(0, id); }
    int16_t FirmVersion() const { return I16(2); }
    void SetFirmVersion(int16_t version) { SetI16(2, version); }
    uint8_t INPUT() const { return U8(4); }
    void SetINPUT(uint8_t count) { SetU8(4, count); }
    uint8_t OUTPUT() const { return U8(5); }
    void SetOUTPUT(uint8_t count) { SetU8(5, count); }
    uint8_t AINPUT() const { return U8(6); }
    void SetAINPUT(uint8_t count) { SetU8(6, count); }
    uint8_t AOUTPUT() const { return U8(7); }
    void SetAOUTPUT(uint8_t count) { SetU8(7, count); }

    // Channel bytes c[0] to c[15]; any other index reads 0 and writes nothing, so a channel count taken
    // from a catalog never reaches the next position.
    uint8_t Channel(std::size_t index) const { return index < kChannelCount ? U8(8 + index) : 0; }
    bool SetChannel(std::size_t index, uint8_t value) { return index < kChannelCount && SetU8(8 + index, value); }
};

// The expansion-bus slot table of the block: a u16 marker and eight positions in bus order.
class ModuleSlotTable : public ByteRecord<194> {
public:
    static constexpr uint16_t kStoredMarker = 2; // set once stored by the module page or converted
    static constexpr int kSlotCount = 8;

    uint16_t Marker() const { return U16(0); }
    void SetMarker(uint16_t marker) { SetU16(0, marker); }

    // Positions 0 to 7; any other position reads as an empty record and writes nothing.
    ModuleSlotRecord Record(int position) const {
        ModuleSlotRecord record;
        if (ValidPosition(position))
            CopyOut(RecordOffset(position), record.Bytes());
        return record;
    }
    bool SetRecord(int position, const ModuleSlotRecord& record) {
        return ValidPosition(position) && CopyIn(RecordOffset(position), record.Bytes());
    }

    static ModuleSlotTable Load(const SystemConfigBlock& block) {
        return LoadBlockRecord<ModuleSlotTable>(block, SystemConfigLayout::kModuleSlotTable);
    }
    void Store(SystemConfigBlock& block) const { StoreBlockRecord(block, SystemConfigLayout::kModuleSlotTable, *this); }

private:
    static constexpr bool ValidPosition(int position) { return position >= 0 && position < kSlotCount; }
    static constexpr std::size_t RecordOffset(int position) {
        return 2 + ModuleSlotRecord::kSize * static_cast<std::size_t>(position);
    }
};
