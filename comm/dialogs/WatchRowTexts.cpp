/*
 * Maps watch-row widths and formats to their texts and back through the two tables, loading the
 * string on each lookup. It also lists the choices an address type offers from its bit and word
 * Modbus areas.
 */
#include "comm/dialogs/WatchRowTexts.h"

#include "comm/ModbusArea.h"
#include "platform/PromptPort.h"
#include "project/CAddrType.h"
#include "project/DataFormatCode.h"

#include <array>
#include <utility>

namespace {

// (value, string id)
constexpr std::array<std::pair<int32_t, int>, 3> kWidths{{{1, 444}, {16, 451}, {32, 446}}};
// This order, signed first, is also the order in which FormatChoices lists the word formats.
constexpr std::array<std::pair<int32_t, int>, 5> kFormats{{{DataFormatSigned, 712},
                                                           {DataFormatUnsigned, 711},
                                                           {DataFormatBinary, 713},
                                                           {DataFormatHex, 714},
                                                           {DataFormatFloat, 715}}};

template <size_t N> QString TextOf(const std::array<std::pair<int32_t, int>, N>& table, int32_t value) {
    // Linear scan; the first matching entry wins, and a missing value gives an empty string.
    for (const auto& [entry, stringId] : table)
        if (entry == value)
            return PromptPort::LoadString(stringId);
    return QString();
}

template <size_t N>
std::optional<int32_t> ValueOf(const std::array<std::pair<int32_t, int>, N>& table, const QString& text) {
    for (const auto& [entry, stringId] : table)
        if (!text.isEmpty() && PromptPort::LoadString(stringId) == text)
            return entry;
    return std::nullopt;
}

bool HasCoils(const CAddrType& type) {
    return type.BitModbusArea == static_cast<uint8_t>(ModbusArea::Coils);
}

bool HasHoldingRegisters(const CAddrType& type) {
    return type.WordModbusArea == static_cast<uint8_t>(ModbusArea::HoldingRegisters);
}

} // namespace

namespace WatchRowTexts {

QString WidthText(int32_t width) {
    return TextOf(kWidths, width);
}

QString FormatText(int32_t format) {
    return TextOf(kFormats, format);
}

std::optional<int32_t> WidthOf(const QString& text) {
    return ValueOf(kWidths, text);
}

std::optional<int32_t> FormatOf(const QString& text) {
    return ValueOf(kFormats, text);
}

QStringList WidthChoices(const CAddrType& type) {
    QStringList choices;
    // A type with both areas gets 1, 16, 32 in that order.
    if (HasCoils(type))
        choices << WidthText(1);
    if (HasHoldingRegisters(type))
        choices << WidthText(16) << WidthText(32);
    return choices;
}

QStringList FormatChoices(const CAddrType& type) {
    QStringList choices;
    if (HasCoils(type))
        choices << FormatText(DataFormatBinary);
    if (HasHoldingRegisters(type)) {
        // Every format in table order, including binary again for a type that also has coils.
        for (const auto& [format, stringId] : kFormats)
            choices << PromptPort::LoadString(stringId);
    }
    return choices;
}

} // namespace WatchRowTexts
