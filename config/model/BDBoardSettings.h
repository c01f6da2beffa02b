#pragma once
#include "config/model/SystemConfigBlock.h"

// The expansion-board record: the configured board and the data registers it exchanges values through.
// Bytes from +4 on depend on the board; bytes no board uses keep their value.
class BDBoardSettings : public ByteRecord<20> {
public:
    static constexpr std::size_t kSensorCodes = 4;

    int16_t BoardId() const { return I16(0); }
    void SetBoardId(int16_t id) { SetI16(0, id); }
    uint16_t FirstRegister() const { return U16(2); }
    void SetFirstRegister(uint16_t number) { SetU16(2, number); }
    // Boards 201 and 212: their second register block.
    uint16_t SecondRegister() const { return U16(4); }
    void SetSecondRegister(uint16_t number) { SetU16(4, number); }
    // Boards 200 and 211: one sensor code per channel; false for a channel outside the record.
    uint8_t SensorCode(std::size_t channel) const { return U8(kSensorCodes + channel); }
    bool SetSensorCode(std::size_t channel, uint8_t code) {
        return channel < kSize - kSensorCodes && SetU8(kSensorCodes + channel, code);
    }

    static BDBoardSettings Load(const SystemConfigBlock& block) {
        return LoadBlockRecord<BDBoardSettings>(block, SystemConfigLayout::kBDBoardSettings);
    }
    void Store(SystemConfigBlock& block) const { StoreBlockRecord(block, SystemConfigLayout::kBDBoardSettings, *this); }
};
