#pragma once
#include "platform/Object.h"

#include <array>
#include <cstdint>

class CAddrType;

// One PLC element to read, write or force over Modbus, as the ladder monitor, the watch grids and the PLC
// data tools describe it. A plain record: its users fill and read the fields.
class CModAddr : public CObject {
public:
    static constexpr int kValueBytes = 66;

    CModAddr() = default;
    ~CModAddr() override = default;
    CModAddr(const CModAddr&) = default;
    CModAddr& operator=(const CModAddr&) = default;

    // Width, address, area and count for element `number` of the type read at `width` (1 as bits through the
    // bit mapping, 16 or 32 as registers through the word mapping). False, with the record unchanged, when
    // the type has no such mapping or the element's Modbus address lies beyond 65535.
    bool SetElement(const CAddrType& type, int32_t number, int32_t width);

    // Whether `count` bits (width 1) or registers (width 16 or 32) fit in Value.
    static bool FitsValue(int32_t width, int32_t count);

    int32_t Width = 0;  // 1 bits, 16 registers, 32 a value in two registers
    uint16_t Addr = 0;  // 1-based Modbus address of the first bit or register; the wire carries Addr - 1
    uint16_t Area = 0;  // 0 coils, 1 discrete inputs, 3 input registers, 4 holding registers
    uint16_t Count = 1; // bits or registers
    // Bits from bit 0 of the first byte; registers as little-endian words in register order.
    std::array<uint8_t, kValueBytes> Value{};
    int32_t Status = 1; // 0 valid, 1 not read yet, 2 the last exchange failed
    uint32_t Tick = 0;  // milliseconds at the last request for the element
};
