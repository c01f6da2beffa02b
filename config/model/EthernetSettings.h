#pragma once
#include "config/model/SystemConfigBlock.h"

// The Ethernet record. Addresses are 32-bit little-endian values whose most significant byte is the first
// octet of the dotted address (192.168.100.120 is stored as 78 64 A8 C0). Bytes +16 to +19 are unused.
class EthernetSettings : public ByteRecord<20> {
public:
    static constexpr uint8_t kRecordMarker = 1;

    static constexpr uint32_t Address(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
        return uint32_t{a} << 24 | uint32_t{b} << 16 | uint32_t{c} << 8 | d;
    }

    uint8_t Marker() const { return U8(0); }
    void SetMarker(uint8_t marker) { SetU8(0, marker); }
    uint32_t IpAddress() const { return U32(1); }
    void SetIpAddress(uint32_t address) { SetU32(1, address); }
    uint32_t SubnetMask() const { return U32(5); }
    void SetSubnetMask(uint32_t mask) { SetU32(5, mask); }
    uint32_t Gateway() const { return U32(9); }
    void SetGateway(uint32_t address) { SetU32(9, address); }
    uint16_t TcpPort() const { return U16(13); }
    void SetTcpPort(uint16_t port) { SetU16(13, port); }
    uint8_t Station() const { return U8(15); }
    void SetStation(uint8_t station) { SetU8(15, station); }

    static EthernetSettings Load(const SystemConfigBlock& block) {
        return LoadBlockRecord<EthernetSettings>(block, SystemConfigLayout::kEthernetSettings);
    }
    void Store(SystemConfigBlock& block) const {
        StoreBlockRecord(block, SystemConfigLayout::kEthernetSettings, *this);
    }
};
