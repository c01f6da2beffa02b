/*
 * Maps a PLC element to its Modbus address and area, and checks whether a bit or register count
 * fits the fixed Value buffer.
 */
#include "project/CModAddr.h"

#include "project/CAddrType.h"

namespace {
constexpr int64_t kLastModbusAddress = 65535;
constexpr uint8_t kNoArea = 255;
} // namespace

bool CModAddr::FitsValue(int32_t width, int32_t count) {
    if (count < 1)
        return false;
    // Bits round up to whole bytes and registers take two bytes each. So 33 registers need 66
    // bytes and fit, while 34 need 68 and do not.
    const int64_t bytes = width == 1 ? (int64_t(count) + 7) / 8 : int64_t(count) * 2;
    return (width == 1 || width == 16 || width == 32) && bytes <= kValueBytes;
}

bool CModAddr::SetElement(const CAddrType& type, int32_t number, int32_t width) {
    const bool bits = width == 1;
    if (!bits && width != 16 && width != 32)
        return false;
    const uint16_t base = bits ? type.BitModbusBase : type.WordModbusBase;
    const uint8_t area = bits ? type.BitModbusArea : type.WordModbusArea;
    // Base and number are added in 64 bits: a 16-bit sum would wrap onto another element.
    const int64_t addr = int64_t(base) + number;
    // A zero base or area 255 means the type has no Modbus mapping at this width.
    if (base == 0 || area == kNoArea || number < 0 || addr > kLastModbusAddress)
        return false;
    Width = width;
    Addr = uint16_t(addr);
    Area = area;
    // A 32-bit value spans two registers.
    Count = width == 32 ? 2 : 1;
    return true;
}
