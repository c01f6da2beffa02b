#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class CAddrType;

// The width and data type texts of a watch row (strings 444, 451, 446 and 711 to 715) and the choices an
// address type offers: width "位" and type "二进制" for a coil type, the word widths and every word type for a
// holding-register type, both (bit entries first) for a type with both.
namespace WatchRowTexts {

// Empty for a width or format that has no text.
QString WidthText(int32_t width);
QString FormatText(int32_t format);
// None for a text that names no width or format.
std::optional<int32_t> WidthOf(const QString& text);
std::optional<int32_t> FormatOf(const QString& text);

QStringList WidthChoices(const CAddrType& type);
QStringList FormatChoices(const CAddrType& type);

} // namespace WatchRowTexts
