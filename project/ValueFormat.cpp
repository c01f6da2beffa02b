/*
 * Turns raw little-endian element values of 1, 8, 16 or 32 bits into a float or a display text
 * according to their format code. Helpers read the bytes. Both public functions check the format
 * first, treat width 1 as a single bit, and then need a word width.
 */
#include "project/ValueFormat.h"

#include "platform/Crt32.h"
#include "project/DataFormatCode.h"

#include <QtEndian>
#include <bit>
#include <cstring>

namespace {

// The low `width` bits of the raw value, zero-extended (width 8, 16 or 32).
uint32_t Unsigned(const void* raw, int32_t width) {
    const auto* bytes = static_cast<const uchar*>(raw);
    switch (width) {
    case 8:
        return bytes[0];
    case 16:
        return qFromLittleEndian<quint16>(bytes);
    default:
        // Any width other than 8 and 16 reads four bytes, so callers check the width first.
        return qFromLittleEndian<quint32>(bytes);
    }
}

int32_t Signed(const void* raw, int32_t width) {
    const uint32_t value = Unsigned(raw, width);
    switch (width) {
    case 8:
        // Byte 0xFF gives -1 here but 255 from Unsigned.
        return static_cast<int8_t>(value);
    case 16:
        return static_cast<int16_t>(value);
    default:
        return static_cast<int32_t>(value);
    }
}

bool IsWordWidth(int32_t width) {
    return width == 8 || width == 16 || width == 32;
}
bool IsKnownFormat(int32_t format) {
    return format >= DataFormatSigned && format <= DataFormatHex;
}
bool BitOf(const void* raw) {
    // Only the lowest bit of the first byte counts.
    return (*static_cast<const uchar*>(raw) & 1) != 0;
}
float SingleOf(const void* raw) {
    return std::bit_cast<float>(Unsigned(raw, 32));
}

} // namespace

float ValueToFloat(int32_t width, int32_t format, const void* raw) {
    if (!IsKnownFormat(format))
        return 0.0f;
    if (width == 1)
        return BitOf(raw) ? 1.0f : 0.0f;
    if (!IsWordWidth(width))
        return 0.0f;
    switch (format) {
    case DataFormatSigned:
        return static_cast<float>(Signed(raw, width));
    case DataFormatFloat:
        // A float is read only from a 32-bit value; other widths give 0.
        return width == 32 ? SingleOf(raw) : 0.0f;
    default:
        // Every other known format, BCD included, reads as an unsigned integer.
        return static_cast<float>(Unsigned(raw, width));
    }
}

QString FormatValue(const void* raw, int32_t width, int32_t format) {
    if (!IsKnownFormat(format) || format == DataFormatBcd)
        return {};
    if (width == 1)
        return BitOf(raw) ? QStringLiteral("ON") : QStringLiteral("OFF");
    if (format == DataFormatFloat)
        return width == 32 ? Crt32::Format("%.4f", static_cast<double>(SingleOf(raw))) : QStringLiteral("????");
    if (!IsWordWidth(width))
        return {};
    switch (format) {
    case DataFormatSigned:
        return QString::number(Signed(raw, width));
    case DataFormatUnsigned:
        return QString::number(Unsigned(raw, width));
    case DataFormatBinary:
        // Padded to the width: 5 at width 8 shows "00000101".
        return QString::number(Unsigned(raw, width), 2).rightJustified(width, QLatin1Char('0'));
    default:
        // Upper-case and unpadded: 255 shows "0xFF".
        return QStringLiteral("0x") + QString::number(Unsigned(raw, width), 16).toUpper();
    }
}
