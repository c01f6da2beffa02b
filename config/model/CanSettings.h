#pragma once
#include "config/model/SystemConfigBlock.h"

// One CAN port's part of the CAN record.
struct CanPort {
    uint16_t baudKbps = 0;
    uint8_t filterMode = 0; // 0 single filter, 1 dual filter
    uint32_t acceptanceCode = 0;
    uint32_t acceptanceMask = 0;
};

// The CAN record. The two 11-byte port records are 10 bytes apart, so they share the byte at +12: the
// first port's mask high byte and the second port's baud low byte. Ports are written first to second.
class CanSettings : public ByteRecord<24> {
public:
    static constexpr uint8_t kRecordMarker = 2;
    static constexpr int kMaxPorts = 2;

    uint8_t Marker() const { return U8(0); }
    void SetMarker(uint8_t marker) { SetU8(0, marker); }
    uint8_t PortCount() const { return U8(1); }
    void SetPortCount(uint8_t count) { SetU8(1, count); }

    // Whether the port's record was written by the CAN page: the record has its marker and counts the port.
    bool HoldsPort(int index) const { return Marker() == kRecordMarker && index >= 0 && index < PortCount(); }

    // Ports 0 and 1; any other index reads as zero and writes nothing.
    CanPort Port(int index) const {
        if (!ValidPort(index))
            return {};
        const std::size_t at = PortOffset(index);
        return {U16(at), U8(at + 2), U32(at + 3), U32(at + 7)};
    }
    bool SetPort(int index, const CanPort& port) {
        if (!ValidPort(index))
            return false;
        const std::size_t at = PortOffset(index);
        SetU16(at, port.baudKbps);
        SetU8(at + 2, port.filterMode);
        SetU32(at + 3, port.acceptanceCode);
        SetU32(at + 7, port.acceptanceMask);
        return true;
    }

    static CanSettings Load(const SystemConfigBlock& block) {
        return LoadBlockRecord<CanSettings>(block, SystemConfigLayout::kCanSettings);
    }
    void Store(SystemConfigBlock& block) const { StoreBlockRecord(block, SystemConfigLayout::kCanSettings, *this); }

private:
    static constexpr bool ValidPort(int index) { return index >= 0 && index < kMaxPorts; }
    static constexpr std::size_t PortOffset(int index) { return 2 + 10 * static_cast<std::size_t>(index); }
};
