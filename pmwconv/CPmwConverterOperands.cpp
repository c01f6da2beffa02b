// Operand rendering of the PMW decoder: device letters and numbers, constants, bit groups, index registers.
#include "pmwconv/CMyException.h"
#include "pmwconv/CPmwConverter.h"
#include "pmwconv/PmwOperandKind.h"

#include <QHash>
#include <array>

namespace Harnox {

namespace {

// Count of bytes from the operand start shown in a device error.
constexpr int kDumpedBytes = 10;
// The text field spans 16 bytes; only the even bytes hold characters, so at most 8.
constexpr int kTextBytes = 16;

// A letter of 0 means the bytes name no device; every caller throws on it.
struct Device {
    char letter = 0; // 0: no device
    int32_t number = 0;
};

// The message is the ANSI error text followed by a hex dump of ten bytes from p, each shown as "
// XX".
[[noreturn]] void ThrowDeviceError(const uint8_t* p) {
    throw CMyException(CMyException::FromText(QStringLiteral("数据格式错误(元器件类型或地址错误!)")).Message() +
                       CPmwConverter::HexDump(p, kDumpedBytes));
}

// A 12-bit address in the opcode word: group (low nibble of byte 1) and byte 0.
Device AddressInWord(const uint8_t* p) {
    // Example: bytes 05 45 give group 5 and address 0x505, which is Y5, printed "Y005". Groups 0
    // to 3 are S0 to S1023. Group 15 with byte 0 equal to 0 gives 0xF00 + 0x1040, which is M8000.
    // The default branch covers groups 8 to 13, giving M0 upward.
    const int group = p[1] & 0x0F;
    const int address = group * 256 + p[0];
    if (group <= 3)
        return {'S', address};
    switch (group) {
    case 4:
        return {'X', address - 0x400};
    case 5:
        return {'Y', address - 0x500};
    case 6:
        return {'T', address - 0x600};
    case 14:
        return {'C', address - 0xE00};
    case 15:
        return {'M', address + 0x1040};
    case 7:
        return {};
    default:
        return {'M', address - 0x800};
    }
}

// A 2-byte device word whose high byte is the device code.
Device DeviceWord(const uint8_t* p) {
    // Codes 0x88 to 0x8D give M0 upward. Codes 0xA8 to 0xAD continue at 0xA800 − 0xA200, which is
    // M1536. Code 0x8F with low byte 0 gives 0x8F00 − 0x6FC0, which is M8000. Any other code, such
    // as 0x87, gives no device.
    const int code = p[1];
    const int word = code * 256 + p[0];
    if (code >= 0x80 && code <= 0x83)
        return {'S', word - 0x8000};
    if (code == 0x84)
        return {'X', word - 0x8400};
    if (code == 0x85)
        return {'Y', word - 0x8500};
    if (code == 0x86)
        return {'T', word - 0x8600};
    if (code >= 0x88 && code <= 0x8D)
        return {'M', word - 0x8800};
    if (code >= 0xA8 && code <= 0xAD)
        return {'M', word - 0xA200};
    if (code == 0x8E)
        return {'C', word - 0x8E00};
    if (code == 0x8F)
        return {'M', word - 0x6FC0};
    return {};
}

// A bit device used as a value: b2 is its group, the value its address.
Device BitDevice(uint8_t b2, uint32_t value) {
    // The value's high byte is b2, so groups 0x28 to 0x2D continue M at 0x2800 − 0x2200, which is
    // 1536.
    const auto v = int32_t(value);
    if (b2 <= 3)
        return {'S', v};
    if (b2 == 4)
        return {'X', v - 0x400};
    if (b2 == 5)
        return {'Y', v - 0x500};
    if (b2 >= 8 && b2 <= 13)
        return {'M', v - 0x800};
    if (b2 >= 0x28 && b2 <= 0x2D)
        return {'M', v - 0x2200};
    if (b2 == 15)
        return {'M', v + 0x1040};
    return {};
}

// A 4- or 8-byte operand by its class (b1) and device type (b3).
Device ValueDevice(int kind, const std::array<uint8_t, 8>& b, uint32_t value) {
    // Word devices are numbered by half the value. Example: class 0x86 with type 0x86 and value 20
    // gives D10. Type 0x88 offsets D by 1000, and type 0x80 offsets it by 8000.
    const uint32_t half = value >> 1;
    switch (b[1]) {
    case 0x86:
        switch (b[3]) {
        case 0x86:
            return {'D', int32_t(half)};
        case 0x88:
            return {'D', int32_t(half + 1000)};
        case 0x80:
            return {'D', int32_t(half + 8000)};
        case 0x82:
            return {'T', int32_t(half)};
        case 0x84:
            return {'C', int32_t(half)};
        default:
            return {};
        }
    case 0x80:
        if (b[3] != 0x80)
            return {};
        // The 16-bit kind sign-extends the low 16 bits, so a value of 0xFFFF gives K-1. The 32-bit
        // kind keeps the whole value.
        return {'K', kind == PmwKindValue16 ? int32_t(int16_t(uint16_t(value))) : int32_t(value)};
    case 0x82:
        return b[3] == 0x80 ? Device{'H', int32_t(value)} : Device{};
    case 0x88:
        return b[3] == 0x80 ? Device{'P', int32_t(half)} : Device{};
    case 0x84:
        // Class 0x84 is a bit device used as a value and is decoded by BitDevice.
        return b[3] == 0x80 ? BitDevice(b[2], value) : Device{};
    default:
        return {};
    }
}

// X and Y are printed in octal, padded to three digits, so 8 gives "X010". H is printed in hex
// without padding, and everything else in decimal.
QByteArray DeviceText(const Device& device) {
    const QByteArray letter(1, device.letter);
    if (device.letter == 'X' || device.letter == 'Y')
        return letter + CPmwConverter::FormatNumber(device.number, 8, 3, '0');
    if (device.letter == 'H')
        return letter + CPmwConverter::FormatNumber(device.number, 16);
    return letter + CPmwConverter::FormatNumber(device.number, 10);
}

// Up to 8 characters in the even bytes, ending at the first zero. Only printable ASCII is accepted: a line
// break would start a statement of its own in the IL text.
QByteArray Text(const uint8_t* p) {
    QByteArray text;
    // Reading stops after 16 bytes or at the first zero even byte, and odd bytes are skipped. Any
    // byte outside 0x20 to 0x7E throws with a dump.
    for (int i = 0; i < kTextBytes && p[i] != 0; i += 2) {
        if (p[i] < 0x20 || p[i] > 0x7E)
            ThrowDeviceError(p);
        text += char(p[i]);
    }
    return text;
}

QByteArray ValueOperand(int kind, const uint8_t* p) {
    std::array<uint8_t, 8> b{};
    // Four or eight bytes are copied; the rest of b stays zero.
    std::copy(p, p + (kind == PmwKindValue32 ? 8 : 4), b.begin());
    QByteArray prefix;
    // A bit-device class stores a Kn group count in b3 above 128. Example: b3 = 132 gives "K2",
    // and b3 is restored to 0x80, which ValueDevice requires for class 0x84.
    if ((b[1] & 0x0F) == 4) {
        const int groups = (int(b[3]) - 128) / 2;
        if (groups != 0) {
            prefix = "K" + QByteArray::number(groups);
            b[3] = uint8_t(b[3] - 2 * groups);
        }
    }
    QByteArray suffix;
    const int indexClass = b[1] & 0xF0;
    // A high nibble of 9 means a V index and A means a Z index; the nibble is stripped, so 0x96
    // becomes 0x86 with the suffix "V". Constants (low nibble 0 or 2) hold the index as b3 − 128.
    // Other classes hold it in bit 0 of b3 and the top two bits of b2, which are then cleared.
    // Example: b3 bit 0 set and b2 = 0x80 gives index 6.
    if (indexClass == 0x90 || indexClass == 0xA0) {
        suffix = indexClass == 0x90 ? "V" : "Z";
        b[1] = uint8_t(b[1] - (indexClass == 0x90 ? 0x10 : 0x20));
        int index = 0;
        if ((b[1] & 0x0F) == 0 || (b[1] & 0x0F) == 2) {
            index = int(b[3]) - 128;
            b[3] = 128;
        } else {
            index = (b[3] & 1) * 4 + (b[2] >> 6);
            b[3] &= 0xFE;
            b[2] &= 0x3F;
        }
        suffix += QByteArray::number(index);
    }
    // The value comes from the even bytes, low first, with b4 and b6 added as the upper half for
    // 32-bit operands. The odd bytes carry class and type.
    uint32_t value = uint32_t(b[2]) << 8 | b[0];
    if (kind == PmwKindValue32)
        value |= uint32_t(b[6]) << 24 | uint32_t(b[4]) << 16;
    const Device device = ValueDevice(kind, b, value);
    if (device.letter == 0)
        ThrowDeviceError(p);
    // Example results: "K2" + "M0" gives K2M0, and D8029 is renamed V0 before any index suffix is
    // added.
    return prefix + CPmwConverter::RenameIndexRegister(DeviceText(device)) + suffix;
}

} // namespace

QByteArray CPmwConverter::FormatOperand(int kind, const uint8_t* p) {
    switch (kind) {
    case PmwKindAddressInWord:
    case PmwKindDeviceWord: {
        const Device device = kind == PmwKindAddressInWord ? AddressInWord(p) : DeviceWord(p);
        if (device.letter == 0)
            ThrowDeviceError(p);
        return DeviceText(device);
    }
    case PmwKindText:
        return Text(p);
    case PmwKindValue16:
    case PmwKindValue32:
        return ValueOperand(kind, p);
    // Any kind outside the four handled here throws.
    default:
        throw CMyException::FromText(QStringLiteral("数据格式错误(元器件类型或地址计算方式错误!)"));
    }
}

QByteArray CPmwConverter::FormatNumber(int32_t value, int radix, int width, char pad) {
    // Only radix 10 shows a minus sign. Other radixes print the 32-bit pattern, so −1 in hex is
    // "FFFFFFFF". Negating through int64 keeps INT32_MIN representable.
    const bool negative = radix == 10 && value < 0;
    const uint64_t magnitude = negative ? uint64_t(-int64_t(value)) : uint64_t(uint32_t(value));
    QByteArray digits = QByteArray::number(magnitude, radix).toUpper();
    // Padding only lengthens the digits; longer numbers are never cut.
    if (width > 0 && digits.size() < width)
        digits.prepend(QByteArray(width - digits.size(), pad));
    return negative ? "-" + digits : digits;
}

QByteArray CPmwConverter::HexDump(const uint8_t* bytes, int count) {
    QByteArray dump;
    for (int i = 0; i < count; ++i)
        dump += ' ' + FormatNumber(bytes[i], 16, 2, '0');
    return dump;
}

QByteArray CPmwConverter::RenameIndexRegister(const QByteArray& text) {
    // The data registers that hold the index registers Z0..Z7 and V0..V7.
    static const QHash<QByteArray, QByteArray> kIndexRegisters = {
        {"D8028", "Z0"}, {"D8029", "V0"}, {"D8182", "Z1"}, {"D8183", "V1"}, {"D8184", "Z2"}, {"D8185", "V2"},
        {"D8186", "Z3"}, {"D8187", "V3"}, {"D8188", "Z4"}, {"D8189", "V4"}, {"D8190", "Z5"}, {"D8191", "V5"},
        {"D8192", "Z6"}, {"D8193", "V6"}, {"D8194", "Z7"}, {"D8195", "V7"},
    };
    // Text that is not in the table is returned unchanged.
    return kIndexRegisters.value(text, text);
}

} // namespace Harnox
