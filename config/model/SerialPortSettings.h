#pragma once
#include "config/model/SystemConfigBlock.h"

#include <optional>

// The 7-byte settings record of one serial port in the system configuration block.
class SerialPortSettings : public ByteRecord<7> {
public:
    enum Field : std::size_t { BaudCode = 0, DataBits, StopBits, Parity, WorkMode, Protocol, StationNo };

    static constexpr uint8_t kProgrammingPortProtocol = 2;
    static constexpr uint8_t kModbusRtuSlaveProtocol = 0;

    uint8_t Get(Field field) const { return U8(field); }
    void Set(Field field, uint8_t value) { SetU8(field, value); }

    // Block offset of port index 0 to 4 (port 1 to 5); none for any other index.
    static std::optional<std::size_t> OffsetOf(int portIndex);

    // The record of a port index; an index without a record gives an all-zero record.
    static SerialPortSettings Load(const SystemConfigBlock& block, int portIndex);
    // False, with the block unchanged, for an index without a record.
    bool Store(SystemConfigBlock& block, int portIndex) const;
};
