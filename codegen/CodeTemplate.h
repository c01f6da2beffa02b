#pragma once
#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

// Generated C is written from fixed templates: each "%s", "%d" or "%x" of the template takes the next argument
// text in order (numbers are formatted by the caller, "%x" ones in lower-case hexadecimal). A field without an
// argument stays empty.
void AppendTemplate(QString& out, QLatin1StringView templ, const QStringView* arguments, size_t count);
inline void AppendTemplate(QString& out, QLatin1StringView templ, std::initializer_list<QStringView> arguments) {
    AppendTemplate(out, templ, arguments.begin(), arguments.size());
}
QString FillTemplate(QLatin1StringView templ, std::initializer_list<QStringView> arguments);

// "%x" of a number: lower-case hexadecimal digits without leading zeros.
QString HexText(uint32_t value);
