/*
 * Turns the text typed into a watch grid into the four bytes written to a word element. The
 * trimmed text goes to the float parser for the float format, otherwise to the integer parser. The
 * 32-bit result is then stored little-endian.
 */
#include "comm/WatchSetValue.h"

#include "platform/Crt32.h"
#include "project/DataFormatCode.h"

#include <QtEndian>
#include <bit>
#include <cmath>
#include <limits>

namespace {

bool ParseInteger(const QString& text, int32_t width, uint32_t& value) {
    if (!Crt32::IsWholeInteger(text, 10) || (width != 16 && width != 32))
        return false;
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok, 10);
    // For width 16 the range is -32768 to 65535, so both signed and unsigned spellings fit; for
    // width 32 it is -2147483648 to 4294967295.
    const qlonglong lowest = -(qlonglong(1) << (width - 1));
    const qlonglong highest = (qlonglong(1) << width) - 1;
    if (!ok || number < lowest || number > highest)
        return false;
    value = static_cast<uint32_t>(number);
    return true;
}

bool ParseFloat(const QString& text, uint32_t& value) {
    qsizetype end = 0;
    const double number = Crt32::StrToD(text, &end);
    // `end` must reach the end of the text, so trailing characters are refused. Values beyond
    // float's largest are refused so the cast cannot produce infinity.
    if (end == 0 || end != text.size() || !std::isfinite(number) ||
        std::fabs(number) > std::numeric_limits<float>::max())
        return false;
    value = std::bit_cast<uint32_t>(static_cast<float>(number));
    return true;
}

} // namespace

bool ParseSetValue(const QString& text, int32_t width, int32_t format, std::array<uint8_t, 4>& bytes) {
    const QString number = text.trimmed();
    uint32_t value = 0;
    if (!(format == DataFormatFloat ? ParseFloat(number, value) : ParseInteger(number, width, value)))
        return false;
    // All four bytes are stored even for width 16: "-1" gives FF FF FF FF.
    qToLittleEndian(value, bytes.data());
    return true;
}
